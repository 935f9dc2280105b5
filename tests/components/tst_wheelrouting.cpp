// Tests of TWheelRouter: which wheel notches in a window the focused control takes from the
// control under the pointer, delivered by the window system or sent straight to a widget.
#include "components/wheelrouting.h"
#include "input.h"
#include "queuedinput.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>

using components::TWheelRouter;

namespace {

// The control that the router hands the wheel to, counting what reaches it by either way.
class WheelTarget : public QWidget {
public:
    explicit WheelTarget(QWidget* parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        inner = new QWidget(this);
        inner->setGeometry(5, 5, 20, 20);
    }

    QWidget* inner;
    int own = 0;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        ++own;
        event->accept();
    }
};

// An edit box with more lines than it shows, so that a notch over it scrolls it.
QPlainTextEdit* ScrollingEdit(QWidget* parent, QRect geometry)
{
    auto* edit = new QPlainTextEdit(parent);
    edit->setGeometry(geometry);
    QStringList lines;
    for (int line = 0; line < 100; ++line)
        lines << QStringLiteral("line %1").arg(line);
    edit->setPlainText(lines.join(u'\n'));
    return edit;
}

// A window with the target and a control of each kind, some made before the router and some
// after it; beside it a box of its own and a window of its own.
struct RoutedWindow {
    RoutedWindow()
    {
        window.resize(400, 300);
        target = new WheelTarget(&window);
        target->setGeometry(10, 10, 60, 60);
        earlyEdit = ScrollingEdit(&window, { 80, 10, 120, 80 });
        label = new QLabel(QStringLiteral("Label"), &window);
        label->setGeometry(210, 10, 60, 20);
        router = std::make_unique<TWheelRouter>(
            *target, [this](QWheelEvent& wheel) { taken += wheel.angleDelta().y() / 120; });
        lateEdit = ScrollingEdit(&window, { 80, 100, 120, 80 });
        lateButton = new QPushButton(QStringLiteral("Button"), &window);
        lateButton->setGeometry(210, 40, 80, 25);
        box = new QDialog(&window);
        box->resize(150, 100);
        boxEdit = ScrollingEdit(box, { 5, 5, 120, 80 });
        elsewhere.resize(150, 100);
        elsewhereEdit = ScrollingEdit(&elsewhere, { 5, 5, 120, 80 });
    }

    QWidget window;
    QWidget elsewhere;
    WheelTarget* target;
    QPlainTextEdit* earlyEdit;
    QLabel* label;
    QPlainTextEdit* lateEdit;
    QPushButton* lateButton;
    QDialog* box;
    QPlainTextEdit* boxEdit;
    QPlainTextEdit* elsewhereEdit;
    std::unique_ptr<TWheelRouter> router;
    int taken = 0;
};

enum class Delivery { WindowSystem, Sent };

// One notch towards the player near widget's top left corner, where no other widget of the
// window stands over it.
void TurnTowardsPlayer(QWidget* widget, Delivery delivery)
{
    const QPoint corner(3, 3);
    if (delivery == Delivery::WindowSystem) {
        testing::QueueWheel(widget, corner, -1);
        QTRY_VERIFY(!testing::WindowSystemEventsQueued());
        return;
    }
    testing::TurnWheel(widget, corner, -1);
}

// The widget that the pointer is over: an edit box's viewport, for the edit boxes.
QWidget* Under(QWidget* widget)
{
    auto* edit = qobject_cast<QPlainTextEdit*>(widget);
    return edit ? edit->viewport() : widget;
}

} // namespace

Q_DECLARE_METATYPE(Delivery)

class TestWheelRouting : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        routed = std::make_unique<RoutedWindow>();
        // Each window is active once shown; the window with the target last.
        for (QWidget* window :
             { &routed->window, static_cast<QWidget*>(routed->box), &routed->elsewhere }) {
            window->show();
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        routed->window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &routed->window);
    }
    void cleanup() { routed.reset(); }

    void notchOverAControl_data()
    {
        QTest::addColumn<QString>("under");
        QTest::addColumn<bool>("targetFocused");
        QTest::addColumn<Delivery>("delivery");
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("own");

        struct Case {
            const char* name;
            const char* under;
            bool targetFocused;
            int taken;
            int ownBySystem;
            int ownSent;
        };
        // A notch towards the player is -1. Over the target it is the target's own. The inner
        // widget ignores it: from the window system it goes on to the target, sent straight
        // to the inner widget it stops there.
        const Case cases[] = {
            { "focused, over an edit box made before", "earlyEdit", true, -1, 0, 0 },
            { "focused, over an edit box made after", "lateEdit", true, -1, 0, 0 },
            { "focused, over a label", "label", true, -1, 0, 0 },
            { "focused, over a button made after", "lateButton", true, -1, 0, 0 },
            { "focused, over the window itself", "window", true, -1, 0, 0 },
            { "focused, over the target", "target", true, 0, 1, 1 },
            { "focused, over a widget of the target", "inner", true, 0, 1, 0 },
            { "focused, over the window's box", "boxEdit", true, 0, 0, 0 },
            { "focused, over another window", "elsewhereEdit", true, 0, 0, 0 },
            { "edit box focused, over it", "earlyEdit", false, 0, 0, 0 },
            { "edit box focused, over another edit box", "lateEdit", false, 0, 0, 0 },
            { "edit box focused, over the target", "target", false, 0, 1, 1 },
        };
        for (const Case& c : cases) {
            QTest::addRow("%s, by the window system", c.name)
                << c.under << c.targetFocused << Delivery::WindowSystem << c.taken << c.ownBySystem;
            QTest::addRow("%s, sent", c.name)
                << c.under << c.targetFocused << Delivery::Sent << c.taken << c.ownSent;
        }
    }
    void notchOverAControl()
    {
        QFETCH(QString, under);
        QFETCH(bool, targetFocused);
        QFETCH(Delivery, delivery);
        QFETCH(int, taken);
        QFETCH(int, own);
        QWidget* control = Named(under);
        QVERIFY(control);
        if (targetFocused)
            routed->target->setFocus();
        else
            routed->earlyEdit->setFocus();
        QCOMPARE(routed->target->hasFocus(), targetFocused);

        TurnTowardsPlayer(Under(control), delivery);

        QCOMPARE(routed->taken, taken);
        QCOMPARE(routed->target->own, own);
        // An edit box scrolls by the notches it keeps, and by none that the target took.
        if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
            QCOMPARE(edit->verticalScrollBar()->value() > 0, taken == 0);
    }

    // Moved into another window, the target takes the notches of that one and leaves the
    // first window's controls theirs.
    void followsTheTargetIntoAnotherWindow_data()
    {
        QTest::addColumn<Delivery>("delivery");
        QTest::newRow("by the window system") << Delivery::WindowSystem;
        QTest::newRow("sent") << Delivery::Sent;
    }
    void followsTheTargetIntoAnotherWindow()
    {
        QFETCH(Delivery, delivery);
        routed->target->setParent(&routed->elsewhere);
        routed->target->show();
        routed->elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&routed->elsewhere));
        routed->target->setFocus();
        QVERIFY(routed->target->hasFocus());

        TurnTowardsPlayer(Under(routed->elsewhereEdit), delivery);
        QCOMPARE(routed->taken, -1);
        QCOMPARE(routed->elsewhereEdit->verticalScrollBar()->value(), 0);

        TurnTowardsPlayer(Under(routed->earlyEdit), delivery);
        QCOMPARE(routed->taken, -1);
        QVERIFY(routed->earlyEdit->verticalScrollBar()->value() > 0);
    }

private:
    QWidget* Named(const QString& name) const
    {
        RoutedWindow& r = *routed;
        const std::pair<const char*, QWidget*> named[] = {
            { "earlyEdit", r.earlyEdit },
            { "lateEdit", r.lateEdit },
            { "label", r.label },
            { "lateButton", r.lateButton },
            { "window", &r.window },
            { "target", r.target },
            { "inner", r.target->inner },
            { "boxEdit", r.boxEdit },
            { "elsewhereEdit", r.elsewhereEdit },
        };
        for (const auto& [key, widget] : named) {
            if (name == QLatin1String(key))
                return widget;
        }
        return nullptr;
    }

    std::unique_ptr<RoutedWindow> routed;
};

QTEST_MAIN(TestWheelRouting)
#include "tst_wheelrouting.moc"
