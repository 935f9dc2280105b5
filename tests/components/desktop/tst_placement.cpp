// Tests of where the window's frame opens: the arithmetic alone, on desktops of one or several
// monitors, with the pointer on each.
#include "components/desktop/placement.h"

#include <QTest>

using components::FramePosition;

namespace {

// The window's frame under a window manager that adds a title bar: 777 x 563 and its frame.
const QSize Frame(779, 587);

} // namespace

using WorkAreas = std::vector<QRect>;
// The data table stores the list in a QVariant, so the type has to be known to Qt's meta-type
// system before the class below uses it; the macro must stand outside any namespace.
Q_DECLARE_METATYPE(WorkAreas)

class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void frameOpensWholeWhereItCan_data()
    {
        QTest::addColumn<WorkAreas>("workAreas");
        // An index into workAreas, or -1 when the pointer is on none of them.
        QTest::addColumn<int>("pointer");
        QTest::addColumn<QPoint>("expected");

        // The frame is centred and the half pixel dropped: (1920 - 779) / 2 gives 570 and (1080 -
        // 587) / 2 gives 246.
        const QRect big(0, 0, 1920, 1080);
        QTest::newRow("one monitor that holds it") << WorkAreas { big } << 0 << QPoint(570, 246);
        // The area's own top is added to the margin: 32 + (1048 - 587) / 2 = 262.
        QTest::newRow("one monitor, a panel at the top")
            << WorkAreas { QRect(0, 32, 1920, 1048) } << 0 << QPoint(570, 262);
        QTest::newRow("exactly the frame's size")
            << WorkAreas { QRect(QPoint(0, 0), Frame) } << 0 << QPoint(0, 0);
        QTest::newRow("800x600") << WorkAreas { QRect(0, 0, 800, 600) } << 0 << QPoint(10, 6);
        QTest::newRow("1024x600") << WorkAreas { QRect(0, 0, 1024, 600) } << 0 << QPoint(122, 6);
        QTest::newRow("800x480: too low")
            << WorkAreas { QRect(0, 0, 800, 480) } << 0 << QPoint(0, 0);
        QTest::newRow("640x480: too small")
            << WorkAreas { QRect(0, 0, 640, 480) } << 0 << QPoint(0, 0);
        // The width is 778 against 779. One side that does not fit ends the centring on both, or y
        // would be 246 here.
        QTest::newRow("one pixel too narrow")
            << WorkAreas { QRect(0, 0, Frame.width() - 1, 1080) } << 0 << QPoint(0, 0);
        QTest::newRow("too small, a panel at the top")
            << WorkAreas { QRect(0, 32, 800, 448) } << 0 << QPoint(0, 32);
        QTest::newRow("too small, the pointer nowhere")
            << WorkAreas { QRect(0, 0, 800, 480) } << -1 << QPoint(0, 0);

        const QRect small(0, 0, 800, 480);
        const QRect bigRight(800, 0, 1920, 1080);
        // The pointer's monitor is too low, so the frame is centred on the other one: 800 + 570 =
        // 1370.
        QTest::newRow("pointer on the small one, the big one beside it")
            << WorkAreas { small, bigRight } << 0 << QPoint(1370, 246);
        QTest::newRow("pointer on the big one, the small one first")
            << WorkAreas { small, bigRight } << 1 << QPoint(1370, 246);
        QTest::newRow("pointer on the big one, the big one first")
            << WorkAreas { QRect(0, 0, 1920, 1080), QRect(1920, 0, 800, 480) } << 0
            << QPoint(570, 246);
        QTest::newRow("pointer nowhere: the first that holds it")
            << WorkAreas { small, bigRight } << -1 << QPoint(1370, 246);
        // The pointer's monitor goes before an earlier one that fits as well: 1920 + (1280 - 779)
        // / 2 = 2170, and (1024 - 587) / 2 = 218.
        QTest::newRow("pointer on the second of two that hold it")
            << WorkAreas { big, QRect(1920, 0, 1280, 1024) } << 1 << QPoint(2170, 218);
        // Work areas may start at negative coordinates: -1280 + 250 = -1030, and 56 + 218 = 274.
        QTest::newRow("pointer on a monitor left of the primary")
            << WorkAreas { big, QRect(-1280, 56, 1280, 1024) } << 1 << QPoint(-1030, 274);
        QTest::newRow("none holds it: the pointer's top-left")
            << WorkAreas { small, QRect(800, 0, 640, 480) } << 1 << QPoint(800, 0);
        QTest::newRow("no monitor") << WorkAreas {} << -1 << QPoint(0, 0);
    }

    void frameOpensWholeWhereItCan()
    {
        QFETCH(WorkAreas, workAreas);
        QFETCH(int, pointer);
        QFETCH(QPoint, expected);
        const QPoint position = FramePosition(Frame, workAreas, pointer);
        QCOMPARE(position, expected);
        // Wherever it opens, the title bar's left end is on a monitor.
        if (!workAreas.empty()) {
            // All the areas are searched, not just the pointer's, since the frame may open on
            // another monitor.
            QVERIFY(std::any_of(workAreas.begin(), workAreas.end(),
                                [&](const QRect& area) { return area.contains(position); }));
        }
    }
};

QTEST_GUILESS_MAIN(TestPlacement)
#include "tst_placement.moc"
