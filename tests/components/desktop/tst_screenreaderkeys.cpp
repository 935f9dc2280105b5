// TScreenReaderKeys, entered as the program's application object enters it, from notify: keys
// wait for the screen reader's answer, go on in the order they came whatever order the answers
// come in, each asked about once; the ones it takes never reach a widget; a click after a held
// key waits behind it; a key whose answer never comes goes on when its time runs out.
#include "components/desktop/screenreaderkeys.h"
#include "holdingapplication.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <deque>

using components::TKeyListeners;
using components::TScreenReaderKeys;
using testing::Holding;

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

// What the test types: each character a key pressed and released, "#" a click on the button.
QStringList QuestionsFor(const QString& input)
{
    QStringList keys;
    for (const QChar c : input) {
        if (c != QLatin1Char('#'))
            keys << QStringLiteral("+") + c << QStringLiteral("-") + c;
    }
    return keys;
}

} // namespace

class TestScreenReaderKeys : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysGoOnInTheOrderTheyCame();
    void whatTheScreenReaderLetsThrough_data();
    void whatTheScreenReaderLetsThrough();
    void aKeyWhoseAnswerIsLate_data();
    void aKeyWhoseAnswerIsLate();
    void nothingIsHeldWhileNoScreenReaderListens();
    void answeredKeysWaitWhilePaused();

private:
    void Hold(std::chrono::milliseconds answerTimeout);
    void Input(const QString& input);

    ScriptedListeners* listeners = nullptr;
    std::unique_ptr<TScreenReaderKeys> keys;
    std::unique_ptr<QWidget> window;
    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
    QStringList seen; // what reached the widgets, in order
};

void TestScreenReaderKeys::init()
{
    Hold(TScreenReaderKeys::AnswerTimeout);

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
    Holding()->keys = nullptr;
    keys.reset();
}

// Holds the keys from now on, each for at most answerTimeout.
void TestScreenReaderKeys::Hold(std::chrono::milliseconds answerTimeout)
{
    Holding()->keys = nullptr;
    auto scripted = std::make_unique<ScriptedListeners>();
    listeners = scripted.get();
    keys = std::make_unique<TScreenReaderKeys>(std::move(scripted), answerTimeout);
    Holding()->keys = keys.get();
}

// Keys pressed and released and clicks, as the window system gives them to the window.
void TestScreenReaderKeys::Input(const QString& input)
{
    for (const QChar c : input) {
        if (c == QLatin1Char('#'))
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                              button->mapTo(window.get(), button->rect().center()));
        else
            QTest::keyClick(window->windowHandle(), c.toLatin1());
    }
}

void TestScreenReaderKeys::keysGoOnInTheOrderTheyCame()
{
    Input(QStringLiteral("ab"));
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

void TestScreenReaderKeys::whatTheScreenReaderLetsThrough_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QList<int>>("answerOrder"); // the questions, by their place
    QTest::addColumn<QStringList>("delivered");

    // The screen reader takes "/", press and release, and lets any other key through.
    const QStringList xy { "x", "xy" };
    QTest::newRow("answers in order") << "x/y" << QList<int> { 0, 1, 2, 3, 4, 5 } << xy;
    // It answers for its own key last, long after the keys behind it.
    QTest::newRow("its answer last") << "x/y" << QList<int> { 0, 1, 4, 5, 2, 3 } << xy;
    QTest::newRow("answers backwards") << "x/y" << QList<int> { 5, 4, 3, 2, 1, 0 } << xy;
    QTest::newRow("a click behind a held key")
        << "k#" << QList<int> { 1, 0 } << QStringList { "k", "click" };
    QTest::newRow("a click behind a taken key")
        << "/#" << QList<int> { 1, 0 } << QStringList { "click" };
    // The click takes the focus to the button, which b then goes to.
    QTest::newRow("a click between keys")
        << "a#b" << QList<int> { 3, 2, 1, 0 } << QStringList { "a", "click" };
}

// Each key is asked about once: delivered again, it is the program's own and passes.
void TestScreenReaderKeys::whatTheScreenReaderLetsThrough()
{
    QFETCH(QString, input);
    QFETCH(QList<int>, answerOrder);
    QFETCH(QStringList, delivered);

    Input(input);
    const QStringList asked = QuestionsFor(input);
    QCOMPARE(listeners->Asked(), asked);
    QCOMPARE(seen, QStringList());
    for (const int index : answerOrder)
        listeners->AnswerAt(index, asked.at(index).endsWith(QLatin1Char('/')));
    QTRY_COMPARE(keys->HeldCount(), 0u);
    QCoreApplication::processEvents();
    QCOMPARE(seen, delivered);
    QCOMPARE(listeners->Asked(), asked);
}

void TestScreenReaderKeys::aKeyWhoseAnswerIsLate_data()
{
    QTest::addColumn<int>("answer"); // -1 none, 0 before the time runs out, 1 after
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QStringList>("delivered");

    QTest::newRow("no answer") << -1 << false << QStringList { "t", "tz" };
    QTest::newRow("taken in time") << 0 << true << QStringList { "z" };
    QTest::newRow("let through in time") << 0 << false << QStringList { "t", "tz" };
    QTest::newRow("taken too late") << 1 << true << QStringList { "t", "tz" };
}

// t's answer comes as the row says; z's never does, and z goes on when its time runs out,
// which is after t's.
void TestScreenReaderKeys::aKeyWhoseAnswerIsLate()
{
    QFETCH(int, answer);
    QFETCH(bool, taken);
    QFETCH(QStringList, delivered);

    Hold(std::chrono::milliseconds(1));
    Input(QStringLiteral("t"));
    QCOMPARE(listeners->Asked(), QStringList({ "+t", "-t" }));
    if (answer == 0) {
        listeners->AnswerAt(0, taken);
        listeners->AnswerAt(1, taken);
    }
    if (answer == 1) {
        QTRY_COMPARE(keys->HeldCount(), 0u);
        listeners->AnswerAt(0, taken);
        listeners->AnswerAt(1, taken);
    }
    Input(QStringLiteral("z"));
    QTRY_COMPARE(keys->HeldCount(), 0u);
    QCoreApplication::processEvents();
    QCOMPARE(seen, delivered);
}

void TestScreenReaderKeys::nothingIsHeldWhileNoScreenReaderListens()
{
    listeners->listening = false;
    Input(QStringLiteral("ok#"));
    QCOMPARE(listeners->Asked(), QStringList());
    QCOMPARE(keys->HeldCount(), 0u);
    QCOMPARE(seen, QStringList({ "o", "ok", "click" }));
}

void TestScreenReaderKeys::answeredKeysWaitWhilePaused()
{
    Input(QStringLiteral("p"));
    keys->Pause();
    listeners->AnswerAt(0, false);
    listeners->AnswerAt(1, false);
    QCoreApplication::processEvents();
    QCOMPARE(edit->text(), QString());
    keys->Resume();
    QTRY_COMPARE(edit->text(), QStringLiteral("p"));
}

QUILLABY_TEST_MAIN_HOLDING(TestScreenReaderKeys)

#include "tst_screenreaderkeys.moc"
