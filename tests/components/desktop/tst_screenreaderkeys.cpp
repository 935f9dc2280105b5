// TScreenReaderKeys: keys wait for the screen reader's answer, go on in the order they came
// whatever order the answers come in, and the ones it takes never reach a widget; a click
// after a held key waits behind it.
#include "components/desktop/screenreaderkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <deque>

using components::TKeyListeners;
using components::TScreenReaderKeys;

namespace {

// A screen reader that the test answers for, key by key, in any order.
class ScriptedListeners final : public TKeyListeners {
public:
    struct Question {
        QString key; // the key's text, with "+" for a press and "-" for a release
        std::function<void(bool)> answer;
    };

    bool listening = true;
    std::deque<Question> questions;

    bool Listening() override { return listening; }
    void Ask(const QKeyEvent& key, std::function<void(bool)> answer) override
    {
        const QString sign
            = key.type() == QEvent::KeyPress ? QStringLiteral("+") : QStringLiteral("-");
        questions.push_back({ sign + key.text(), std::move(answer) });
    }

    QStringList Asked() const
    {
        QStringList keys;
        for (const Question& question : questions)
            keys << question.key;
        return keys;
    }
    void AnswerAt(int index, bool taken) { questions.at(std::size_t(index)).answer(taken); }
};

} // namespace

class TestScreenReaderKeys : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysGoOnInTheOrderTheyCame();
    void aTakenKeyNeverReachesTheWidget_data();
    void aTakenKeyNeverReachesTheWidget();
    void aClickWaitsBehindAHeldKey();
    void nothingIsHeldWhileNoScreenReaderListens();
    void answeredKeysWaitWhilePaused();

private:
    void Type(const QString& text);
    void ClickButton();

    ScriptedListeners* listeners = nullptr;
    std::unique_ptr<TScreenReaderKeys> keys;
    std::unique_ptr<QWidget> window;
    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
    QStringList seen; // what reached the widgets, in order
};

void TestScreenReaderKeys::init()
{
    auto scripted = std::make_unique<ScriptedListeners>();
    listeners = scripted.get();
    keys = std::make_unique<TScreenReaderKeys>(std::move(scripted));
    qApp->installEventFilter(keys.get());

    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    edit = new QLineEdit(window.get());
    button = new QPushButton(QStringLiteral("Button"), window.get());
    layout->addWidget(edit);
    layout->addWidget(button);
    seen.clear();
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) { seen << text; });
    connect(button, &QPushButton::clicked, this, [this] { seen << QStringLiteral("click"); });
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    edit->setFocus();
}

void TestScreenReaderKeys::cleanup()
{
    window.reset();
    keys.reset();
}

// Key presses and releases as the window system gives them to the window.
void TestScreenReaderKeys::Type(const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
}

// A click as the window system gives it to the window.
void TestScreenReaderKeys::ClickButton()
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(window.get(), button->rect().center()));
}

void TestScreenReaderKeys::keysGoOnInTheOrderTheyCame()
{
    Type(QStringLiteral("ab"));
    QCOMPARE(listeners->Asked(), QStringList({ "+a", "-a", "+b", "-b" }));
    QCOMPARE(edit->text(), QString());

    // b's answers come first, yet b waits for a.
    listeners->AnswerAt(2, false);
    listeners->AnswerAt(3, false);
    QCoreApplication::processEvents();
    QCOMPARE(edit->text(), QString());
    QCOMPARE(keys->HeldCount(), 4u);

    listeners->AnswerAt(0, false);
    listeners->AnswerAt(1, false);
    QTRY_COMPARE(edit->text(), QStringLiteral("ab"));
    QCOMPARE(seen, QStringList({ "a", "ab" }));
    QCOMPARE(keys->HeldCount(), 0u);
}

void TestScreenReaderKeys::aTakenKeyNeverReachesTheWidget_data()
{
    QTest::addColumn<QList<int>>("answerOrder");
    QTest::newRow("answers in order") << QList<int> { 0, 1, 2, 3, 4, 5 };
    // The screen reader answers for its own key last, long after the keys behind it.
    QTest::newRow("its answer last") << QList<int> { 0, 1, 4, 5, 2, 3 };
    QTest::newRow("answers backwards") << QList<int> { 5, 4, 3, 2, 1, 0 };
}

void TestScreenReaderKeys::aTakenKeyNeverReachesTheWidget()
{
    QFETCH(QList<int>, answerOrder);
    Type(QStringLiteral("x/y"));
    QCOMPARE(listeners->Asked(), QStringList({ "+x", "-x", "+/", "-/", "+y", "-y" }));
    for (const int index : answerOrder) {
        const bool taken = listeners->questions.at(std::size_t(index)).key.endsWith('/');
        listeners->AnswerAt(index, taken);
    }
    QTRY_COMPARE(keys->HeldCount(), 0u);
    QCoreApplication::processEvents();
    QCOMPARE(edit->text(), QStringLiteral("xy"));
}

void TestScreenReaderKeys::aClickWaitsBehindAHeldKey()
{
    Type(QStringLiteral("k"));
    ClickButton();
    QCOMPARE(seen, QStringList());
    listeners->AnswerAt(1, false);
    listeners->AnswerAt(0, false);
    QTRY_COMPARE(seen, QStringList({ "k", "click" }));
}

void TestScreenReaderKeys::nothingIsHeldWhileNoScreenReaderListens()
{
    listeners->listening = false;
    Type(QStringLiteral("ok"));
    ClickButton();
    QCOMPARE(listeners->Asked(), QStringList());
    QCOMPARE(keys->HeldCount(), 0u);
    QCOMPARE(seen, QStringList({ "o", "ok", "click" }));
}

void TestScreenReaderKeys::answeredKeysWaitWhilePaused()
{
    Type(QStringLiteral("p"));
    keys->Pause();
    listeners->AnswerAt(0, false);
    listeners->AnswerAt(1, false);
    QCoreApplication::processEvents();
    QCOMPARE(edit->text(), QString());
    keys->Resume();
    QTRY_COMPARE(edit->text(), QStringLiteral("p"));
}

QTEST_MAIN(TestScreenReaderKeys)
#include "tst_screenreaderkeys.moc"
