// A form's OnActivate: raised once, when the form is first shown or first activated,
// whichever comes first, before anything is painted and before any input reaches a handler.
#include "activation.h"
#include "components/controls.h"
#include "components/form.h"
#include "components/memo.h"
#include "components/messagebox.h"
#include "components/stringgrid.h"
#include "messageboxes.h"
#include "windowstates.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <optional>

using namespace components;

namespace {

// A child that counts the paints it receives.
class PaintCounter : public QWidget {
public:
    explicit PaintCounter(QWidget* parent)
        : QWidget(parent)
    {
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* /*event*/) override { ++paints; }
};

// A form that notes each run of its activation handler and what had happened by then.
class ActivatedForm : public TForm {
    Q_OBJECT

public:
    // The name and both event properties have to be in place before Loaded(), the last call, which
    // looks at the bindings.
    ActivatedForm()
        : canvas(new PaintCounter(this))
        , button(new TButton(this))
    {
        setProperty("OnActivate", QStringLiteral("FormActivate"));
        button->setObjectName(QStringLiteral("Btn"));
        button->setProperty("OnClick", QStringLiteral("BtnClick"));
        button->setGeometry(10, 10, 100, 25);
        canvas->setGeometry(10, 50, 100, 40);
        resize(200, 100);
        Loaded();
    }

    PaintCounter* const canvas;
    TButton* const button;
    int activations = 0;
    // -1 means that the handler has not run. It differs from the 0 that the test expects, so a
    // handler that never ran cannot pass for one that ran before any paint. exposedAtActivation
    // starts as true for the same reason.
    int paintsBeforeActivation = -1;
    bool exposedAtActivation = true;
    int clicks = 0;
    int clicksBeforeActivation = -1;

public slots:
    void FormActivate(TObject* /*Sender*/)
    {
        // Only the first run takes the snapshot, while the counter goes on, so a repeated
        // activation shows up in activations without spoiling what was noted. The window handle
        // may still be null at that point, which counts as not exposed.
        if (activations++ == 0) {
            paintsBeforeActivation = canvas->paints;
            exposedAtActivation = windowHandle() && windowHandle()->isExposed();
            clicksBeforeActivation = clicks;
        }
    }
    void BtnClick(TObject* /*Sender*/) { ++clicks; }
};

// Queues a press and a release at the widget's centre, (49, 12) for a button of 100 by 25, and
// returns before either is delivered. QTest::mouseClick would deliver them at once, too early for
// a test of input that is already waiting.
void PostClick(QWidget* widget)
{
    const QPointF local = widget->rect().center();
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        // The buttons argument is the state after the event, so the left button is no longer in it
        // on release.
        const Qt::MouseButtons buttons
            = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        // The event queue takes ownership of a posted event and deletes it, hence the plain new.
        QCoreApplication::postEvent(widget,
                                    new QMouseEvent(type, local, widget->mapToGlobal(local),
                                                    Qt::LeftButton, buttons, Qt::NoModifier));
    }
}

} // namespace

// Runs ActivatedForm through its first showing and then through the ways a window can lose and
// regain the activation, reading the counters it keeps. Much of this waits on the window system,
// so the tests wait for a state before they take the next step. The pixel size test stands apart:
// it needs no visible window and uses a plain TForm with one control of each kind.
class TestForm : public QObject {
    Q_OBJECT

private slots:
    void raisedOnceBeforePaintAndInput_data();
    void raisedOnceBeforePaintAndInput();
    void laterActivationsRaiseNothing();
    void pixelSizeTakenWhenSet_data();
    void pixelSizeTakenWhenSet();
};

void TestForm::raisedOnceBeforePaintAndInput_data()
{
    QTest::addColumn<bool>("activationComes");
    QTest::newRow("shown and activated") << true;
    QTest::newRow("shown, never activated") << false;
}

void TestForm::raisedOnceBeforePaintAndInput()
{
    QFETCH(bool, activationComes);
    ActivatedForm form;
    // Declared after form, so it is destroyed first and does not outlive the form it was given. It
    // stays empty in the row where activation may come.
    std::optional<testing::ActivationWithheld> withholding;
    if (!activationComes)
        withholding.emplace(form);

    // A click already waiting when the form is shown reaches its handler only after setup.
    PostClick(form.button);
    form.show();
    // Raised by show() itself: no event has been processed yet.
    QCOMPARE(form.activations, 1);
    // These four checks must come before anything that runs the event loop, for after that paints
    // and the queued click may arrive.
    QCOMPARE(form.paintsBeforeActivation, 0);
    QVERIFY(!form.exposedAtActivation);
    QCOMPARE(form.clicksBeforeActivation, 0);

    if (activationComes) {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    } else {
        form.activateWindow();
        // Waiting for a withheld activation proves that one was really attempted; otherwise the
        // row could pass just because none had come yet.
        QVERIFY(QTest::qWaitFor([&] { return withholding->Withheld() > 0; }));
    }
    QVERIFY(QTest::qWaitFor([&] { return form.canvas->paints > 0; }));
    // The queued click must not be lost either: it reaches its handler once the event loop runs,
    // after the setup.
    QTRY_COMPARE(form.clicks, 1);
    QCOMPARE(form.activations, 1);
}

void TestForm::laterActivationsRaiseNothing()
{
    testing::MessageBoxes boxes;
    ActivatedForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.activations, 1);

    ShowMessage("A box takes the activation and gives it back");
    QCOMPARE(boxes.Texts().size(), 1);
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QWidget other;
    other.resize(100, 50);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // Starts watching before the form is minimised, so the change cannot slip by. The form has
    // been shown by now, so its window handle exists.
    const testing::ReportedStates states(form.windowHandle());
    form.showMinimized();
    // Minimising is reported later by the window system; restoring at once could leave the form
    // never minimised at all.
    QTRY_VERIFY(states.Seen(Qt::WindowMinimized));
    form.showNormal();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    form.hide();
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // A single count at the end covers all four detours: the message box, another window,
    // minimising, and hiding followed by showing.
    QCOMPARE(form.activations, 1);
}

void TestForm::pixelSizeTakenWhenSet_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind :
         { "TForm", "TPanel", "TLabel", "TStaticText", "TButton", "TMemo", "TStringGrid" })
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// A layout sets a control's pixel size before its text: the text must meet its own font
// first, not the form's.
void TestForm::pixelSizeTakenWhenSet()
{
    QFETCH(QString, kind);
    TForm form;
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(11);
    form.setFont(arial);
    // The TForm row tests the form itself; the other rows replace this with a child, which the
    // form owns and deletes.
    QWidget* control = &form;
    if (kind == QLatin1String("TPanel"))
        control = new TPanel(&form);
    else if (kind == QLatin1String("TLabel"))
        control = new TLabel(&form);
    else if (kind == QLatin1String("TStaticText"))
        control = new TStaticText(&form);
    else if (kind == QLatin1String("TButton"))
        control = new TButton(&form);
    else if (kind == QLatin1String("TMemo"))
        control = new TMemo(&form);
    else if (kind == QLatin1String("TStringGrid"))
        control = new TStringGrid(&form);
    // Gives the control a font setting of its own on top of the form's Arial at 11 pixels. Setting
    // the size must then change the size alone, keeping both the family that came from the form
    // and the bold set here.
    QFont bold = control->font();
    bold.setBold(true);
    control->setFont(bold);

    control->setProperty("FontPixelSize", 17);
    // Read straight after the property is set, with no event processed and nothing shown, so the
    // new size has to be in place at once.
    QCOMPARE(control->font().pixelSize(), 17);
    QCOMPARE(control->font().family(), QStringLiteral("Arial"));
    QVERIFY(control->font().bold());
    // A memo lays out its text with the document's default font, which is separate from the
    // widget's font and has to follow it.
    if (auto* memo = qobject_cast<TMemo*>(control))
        QCOMPARE(memo->document()->defaultFont().pixelSize(), 17);
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
