// Application.ProcessMessages: a busy handler lets painting and other pending events through,
// but the player's input waits until the handler has returned, and is then handled at once;
// a message box that the handler opens after it drops that input instead.
#include "components/application.h"
#include "components/controls.h"
#include "components/form.h"
#include "components/messagebox.h"
#include "queuedinput.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

using components::Application;

namespace {

// A plain widget that logs what reaches it, each entry marked as seen inside the handler's
// run or after it.
class InputLog : public QWidget {
public:
    explicit InputLog(QWidget* parent, const bool& runFlag)
        : QWidget(parent)
        , inRun(runFlag)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

    QStringList entries;
    std::function<void()> changed;

    void Log(const QString& what)
    {
        entries << what + (inRun ? QStringLiteral(" in run") : QStringLiteral(" after run"));
        if (changed)
            changed();
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            Log(QStringLiteral("posted"));
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override { Log(QStringLiteral("paint")); }
    void mouseReleaseEvent(QMouseEvent*) override { Log(QStringLiteral("click")); }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        if (!e->isAutoRepeat())
            Log(QStringLiteral("key"));
    }
    void wheelEvent(QWheelEvent*) override { Log(QStringLiteral("wheel")); }

private:
    const bool& inRun;
};

// The smallest form whose button handler lets messages through, as the word finder does.
class BusyForm : public components::TForm {
    Q_OBJECT

public:
    BusyForm()
    {
        resize(300, 200);
        button = new components::TButton(this);
        button->setText(QStringLiteral("Busy"));
        button->setGeometry(10, 10, 100, 30);
        button->setProperty("OnClick", QStringLiteral("ButtonClick"));
        log = new InputLog(this, inRun);
        log->setGeometry(10, 60, 200, 100);
        Loaded();
    }

    components::TButton* button = nullptr;
    InputLog* log = nullptr;
    // Runs inside the handler, just before it lets messages through.
    std::function<void()> beforeMessages;
    // Whether the handler shows a message box after it has let messages through.
    bool boxAfterMessages = false;
    int runs = 0;
    int nestedRuns = 0;

public slots:
    void ButtonClick(TObject* /*Sender*/)
    {
        ++runs;
        if (inRun)
            ++nestedRuns;
        const bool outer = !inRun;
        inRun = true;
        if (beforeMessages)
            beforeMessages();
        Application.ProcessMessages();
        if (boxAfterMessages)
            components::ShowMessage("Done");
        if (outer)
            inRun = false;
        if (log->changed)
            log->changed();
    }

private:
    bool inRun = false;
};

enum class Input { Click, Key, Wheel, ButtonClick };

// Queued as the window system queues it while the handler is busy.
void QueueInput(BusyForm& form, Input input)
{
    const QPoint centre = form.log->rect().center();
    switch (input) {
    case Input::Click:
        testing::QueueClick(form.log, centre);
        break;
    case Input::Key:
        form.log->setFocus();
        testing::QueueKey(&form, Qt::Key_A);
        break;
    case Input::Wheel:
        testing::QueueWheel(form.log, centre, 1);
        break;
    case Input::ButtonClick:
        testing::QueueClick(form.button, form.button->rect().center());
        break;
    }
}

} // namespace

class TestProcessMessages : public QObject {
    Q_OBJECT

private slots:
    void handlesPendingEventsInsideTheRun_data();
    void handlesPendingEventsInsideTheRun();
    void holdsInputUntilTheRunHasEndedThenHandlesItAtOnce_data();
    void holdsInputUntilTheRunHasEndedThenHandlesItAtOnce();
    void dropsHeldInputWhenTheRunOpensABox_data();
    void dropsHeldInputWhenTheRunOpensABox();
};

void TestProcessMessages::handlesPendingEventsInsideTheRun_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("repaint") << 0 << "paint in run";
    QTest::newRow("posted event") << 1 << "posted in run";
    QTest::newRow("zero timer") << 2 << "timer in run";
}

void TestProcessMessages::handlesPendingEventsInsideTheRun()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    BusyForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(0);
    form.log->entries.clear();

    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, form.log,
            [&form] { form.log->Log(QStringLiteral("timer")); });
    form.beforeMessages = [&] {
        if (kind == 0)
            form.log->update();
        else if (kind == 1)
            QCoreApplication::postEvent(form.log, new QEvent(QEvent::User));
        else
            timer.start(0);
    };
    QTest::mouseClick(form.button, Qt::LeftButton);
    QCOMPARE(form.runs, 1);
    QVERIFY2(form.log->entries.contains(expected), qPrintable(form.log->entries.join(", ")));
}

void TestProcessMessages::holdsInputUntilTheRunHasEndedThenHandlesItAtOnce_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("logged");
    QTest::newRow("mouse click") << Input::Click << "click";
    QTest::newRow("key") << Input::Key << "key";
    QTest::newRow("wheel notch") << Input::Wheel << "wheel";
    QTest::newRow("click on the busy button") << Input::ButtonClick << QString();
}

void TestProcessMessages::holdsInputUntilTheRunHasEndedThenHandlesItAtOnce()
{
    QFETCH(Input, input);
    QFETCH(QString, logged);
    BusyForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // Queued as the window system queues it while the handler is busy, before it lets
    // messages through.
    bool queuedInRun = false;
    form.beforeMessages = [&] {
        if (form.runs > 1)
            return;
        QueueInput(form, input);
        queuedInRun = true;
    };
    QTest::mouseClick(form.button, Qt::LeftButton);
    QVERIFY(queuedInRun);

    const auto handled = [&] {
        return input == Input::ButtonClick ? form.runs == 2
                                           : form.log->entries.contains(logged + " after run");
    };
    QVERIFY2(!handled(), qPrintable(form.log->entries.join(", ")));
    QVERIFY2(!form.log->entries.contains(logged + " in run"),
             qPrintable(form.log->entries.join(", ")));
    QCOMPARE(form.runs, 1);
    QVERIFY(testing::WindowSystemEventsQueued());

    // The loop must wake for the held input by itself: the long timer is the only other
    // event it would otherwise sleep until.
    QEventLoop loop;
    bool timedOut = false;
    QTimer::singleShot(5000, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    form.log->changed = [&] {
        if (handled())
            loop.quit();
    };
    if (!handled())
        loop.exec();
    form.log->changed = nullptr;
    QVERIFY2(handled(), qPrintable(form.log->entries.join(", ")));
    QVERIFY2(!timedOut, "the held input waited for an unrelated event");
    QCOMPARE(form.nestedRuns, 0);
}

void TestProcessMessages::dropsHeldInputWhenTheRunOpensABox_data()
{
    holdsInputUntilTheRunHasEndedThenHandlesItAtOnce_data();
}

void TestProcessMessages::dropsHeldInputWhenTheRunOpensABox()
{
    QFETCH(Input, input);
    QFETCH(QString, logged);
    BusyForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.boxAfterMessages = true;
    form.beforeMessages = [&] {
        if (form.runs == 1)
            QueueInput(form, input);
    };

    int boxes = 0;
    QStringList loggedUnderBox;
    bool queuedUnderBox = true;
    components::SetMessageBoxObserver([&](QMessageBox& box) {
        ++boxes;
        // The box is answered only after what was queued before it, as a player's key is.
        QCoreApplication::processEvents();
        loggedUnderBox = form.log->entries;
        queuedUnderBox = testing::WindowSystemEventsQueued();
        QTest::keyClick(&box, Qt::Key_Enter);
    });
    QTest::mouseClick(form.button, Qt::LeftButton);
    components::SetMessageBoxObserver(nullptr);
    QCoreApplication::processEvents();

    QCOMPARE(boxes, 1);
    QVERIFY(!queuedUnderBox);
    QCOMPARE(form.runs, 1);
    QCOMPARE(form.nestedRuns, 0);
    QVERIFY(!testing::WindowSystemEventsQueued());
    if (!logged.isEmpty()) {
        QVERIFY2(!loggedUnderBox.join(u',').contains(logged),
                 qPrintable(loggedUnderBox.join(", ")));
        QVERIFY2(!form.log->entries.join(u',').contains(logged),
                 qPrintable(form.log->entries.join(", ")));
    }
}

// Qt's plain Unix event dispatcher sleeps in poll() until it is woken, as the X11 one does
// for events that its own queue holds; the glib dispatcher looks at Qt's queue before every
// sleep and would hide a held click that nobody wakes the loop for.
int main(int argc, char** argv)
{
    qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    TestProcessMessages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_processmessages.moc"
