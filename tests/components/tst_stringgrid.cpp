// Tests of TStringGrid: which mouse, key and wheel input raises OnClick, and for which cell.
#include "components/form.h"
#include "components/stringgrid.h"
#include "input.h"
#include "printing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>
#include <stdexcept>

using components::TStringGrid;

// A form holding a 9 by 6 grid, as the board is laid out, bound to a handler that records
// the current cell at each call.
class GridForm : public components::TForm {
    Q_OBJECT

public:
    GridForm()
    {
        resize(320, 200);
        grid = new TStringGrid(this);
        // Must stay large enough to show all 54 cells: nine columns of 24 need 216 of the 233
        // pixels. The tests click cell centres without scrolling first, and wheel() checks that
        // the view has not moved.
        grid->setGeometry(10, 10, 233, 153);
        grid->SetColCount(9);
        grid->SetRowCount(6);
        grid->SetDefaultColWidth(24);
        // The handler is named by a string, so the compiler does not catch a mismatch if the slot
        // Clicked is renamed without this line.
        grid->setProperty("OnClick", QStringLiteral("Clicked"));
        other = new QPushButton(QStringLiteral("Other"), this);
        // The grid spans x 10 to 242, so a button that starts at 250 lies beside it and never
        // covers a cell.
        other->setGeometry(250, 10, 60, 25);
    }

    // Centre of a cell in the viewport's coordinates, which is why the mouse tests send their
    // events to the viewport and not to the grid.
    QPoint CellPoint(int col, int row) const { return grid->CellRect(col, row).center(); }

    TStringGrid* grid;
    QPushButton* other;
    // One entry per OnClick, in order, with the column as x and the row as y. Tests clear it after
    // their set-up clicks, so that it holds only what the tested input raised.
    QList<QPoint> clicks;
    // Moves the focus away in the handler, as the game does when it picks a lifted block up.
    bool handlerTakesFocus = false;

public slots:
    void Clicked(TObject* /*Sender*/)
    {
        // Reads the cell from the grid at the moment of the call, so a grid that raised OnClick
        // before moving its current cell would record the old cell and fail the tests.
        clicks << QPoint(grid->Col(), grid->Row());
        if (handlerTakesFocus)
            other->setFocus();
    }
};

// Names the input for a row of mouse_data(); the switch in mouse() turns it into events. A new
// value needs a case there, or its row runs with no input at all.
enum class Gesture {
    Click,
    ClickCurrent,
    ReleaseOutside,
    ShiftPress,
    ShiftPressUpLeft,
    Drag,
    DragUpLeft,
    DoubleClick,
    Right
};
// Lets the test table store a Gesture in a column and QFETCH read it back.
Q_DECLARE_METATYPE(Gesture)

class TestStringGrid : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each of its data rows, so no row sees the
    // cells, focus or clicks left by another.
    void init()
    {
        form = std::make_unique<GridForm>();
        form->show();
        form->activateWindow();
        // A widget has the focus only while its window is active, so the hasFocus() checks depend
        // on this wait. If it fails, the test function is not run.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void mouse_data()
    {
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<QPoint>("current");
        QTest::addColumn<QList<QPoint>>("clicks");
        QTest::addColumn<QRect>("selection");

        // Every row starts with the current cell at (1, 1) and the focus elsewhere.
        const QPoint c32(3, 2);
        // A QRect built from two points includes both corners, so QRect(c32, c32) is the single
        // cell (3, 2), just as QRect(1, 1, 1, 1) is the single cell (1, 1).
        QTest::newRow("click on a cell")
            << Gesture::Click << c32 << QList { c32 } << QRect(c32, c32);
        QTest::newRow("click on the current cell")
            << Gesture::ClickCurrent << QPoint(1, 1) << QList { QPoint(1, 1) } << QRect(1, 1, 1, 1);
        QTest::newRow("press on a cell, release outside the grid")
            << Gesture::ReleaseOutside << c32 << QList { c32 } << QRect(c32, c32);
        // The cell pressed is (4, 3), yet the current cell stays (1, 1) and OnClick is raised for
        // that one. The selection covers columns 1 to 4 and rows 1 to 3, 12 cells.
        QTest::newRow("shift press stretches the selection")
            << Gesture::ShiftPress << QPoint(1, 1) << QList { QPoint(1, 1) }
            << QRect(QPoint(1, 1), QPoint(4, 3));
        QTest::newRow("shift press up and left")
            << Gesture::ShiftPressUpLeft << QPoint(1, 1) << QList { QPoint(1, 1) }
            << QRect(QPoint(0, 0), QPoint(1, 1));
        QTest::newRow("drag selects a rectangle")
            << Gesture::Drag << QPoint(2, 1) << QList { QPoint(2, 1) }
            << QRect(QPoint(2, 1), QPoint(3, 4));
        // The cell where the drag began stays current even when it is the bottom right corner; the
        // selection is still given from its top left cell, (1, 2).
        QTest::newRow("drag up and left")
            << Gesture::DragUpLeft << QPoint(3, 4) << QList { QPoint(3, 4) }
            << QRect(QPoint(1, 2), QPoint(3, 4));
        // Two presses and two releases, but a single OnClick is expected.
        QTest::newRow("double click")
            << Gesture::DoubleClick << c32 << QList { c32 } << QRect(c32, c32);
        QTest::newRow("right click")
            << Gesture::Right << QPoint(1, 1) << QList<QPoint> {} << QRect(1, 1, 1, 1);
    }
    void mouse()
    {
        QFETCH(Gesture, gesture);
        QFETCH(QPoint, current);
        QFETCH(QList<QPoint>, clicks);
        QFETCH(QRect, selection);
        QWidget* viewport = form->grid->viewport();
        // Set-up, in an order that matters: the click makes (1, 1) current, but it is also
        // recorded and focuses the grid, so the clearing and the move of the focus must come after
        // it.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, form->CellPoint(1, 1));
        form->clicks.clear();
        form->other->setFocus();

        const QPoint target = form->CellPoint(3, 2);
        switch (gesture) {
        case Gesture::Click:
            QTest::mouseClick(viewport, Qt::LeftButton, {}, target);
            break;
        case Gesture::ClickCurrent:
            QTest::mouseClick(viewport, Qt::LeftButton, {}, form->CellPoint(1, 1));
            break;
        case Gesture::ReleaseOutside:
            QTest::mousePress(viewport, Qt::LeftButton, {}, target);
            // Outside on two sides: 300 is past the grid's width of 233 and -5 is above its top.
            // The move must neither stretch the selection nor change the current cell.
            QTest::mouseMove(viewport, QPoint(300, -5));
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(300, -5));
            break;
        case Gesture::ShiftPress:
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, form->CellPoint(4, 3));
            break;
        case Gesture::ShiftPressUpLeft:
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, form->CellPoint(0, 0));
            break;
        case Gesture::DragUpLeft:
            QTest::mousePress(viewport, Qt::LeftButton, {}, form->CellPoint(3, 4));
            // A stop on the way, so that the selection has to follow the pointer from cell to cell
            // and end at the last one.
            QTest::mouseMove(viewport, form->CellPoint(2, 3));
            QTest::mouseMove(viewport, form->CellPoint(1, 2));
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, form->CellPoint(1, 2));
            break;
        case Gesture::Drag:
            QTest::mousePress(viewport, Qt::LeftButton, {}, form->CellPoint(2, 1));
            QTest::mouseMove(viewport, form->CellPoint(2, 3));
            QTest::mouseMove(viewport, form->CellPoint(3, 4));
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, form->CellPoint(3, 4));
            break;
        case Gesture::DoubleClick:
            testing::DoubleClick(viewport, target);
            break;
        case Gesture::Right:
            QTest::mouseClick(viewport, Qt::RightButton, {}, target);
            break;
        }

        QCOMPARE(form->clicks, clicks);
        QCOMPARE(QPoint(form->grid->Col(), form->grid->Row()), current);
        QCOMPARE(form->grid->Selection(), selection);
        // Holds for every gesture, the right click included: it raises nothing and moves nothing,
        // but still takes the focus from the other button.
        QVERIFY(form->grid->hasFocus());
        // Drawn so: the selected cells, and only they, filled with the highlight (nearer to
        // it than to the base colour, as the style may shade it).
        const QImage shot = viewport->grab().toImage();
        const QPalette colours = form->grid->palette();
        // Sum of the differences in red, green and blue, from 0 for equal colours to 765 between
        // black and white.
        const auto distance = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
                + std::abs(a.blue() - b.blue());
        };
        for (int row = 0; row < form->grid->RowCount(); ++row)
            for (int col = 0; col < form->grid->ColCount(); ++col) {
                // The grabbed image is in device pixels, so the point is scaled: at a ratio of 2,
                // (50, 30) is read at (100, 60). The cells are empty in this test, so no text
                // covers their centres.
                const QColor drawn
                    = shot.pixelColor(form->CellPoint(col, row) * shot.devicePixelRatio());
                const bool highlighted = distance(drawn, colours.color(QPalette::Highlight))
                    < distance(drawn, colours.color(QPalette::Base));
                QVERIFY2(highlighted == selection.contains(col, row),
                         qPrintable(QStringLiteral("cell (%1, %2)").arg(col).arg(row)));
            }
    }

    // The second press of a double click raises nothing, but takes the focus back from a
    // handler that moved it at the first release.
    void doubleClickTakesTheFocusBack()
    {
        form->handlerTakesFocus = true;
        QWidget* viewport = form->grid->viewport();
        const QPoint target = form->CellPoint(3, 2);
        // Press and release are sent singly, not through the double click helper, because the
        // focus has to be checked between the two clicks.
        QTest::mousePress(viewport, Qt::LeftButton, {}, target);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, target);
        QVERIFY(form->other->hasFocus());
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, target);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, target);
        // Still only the entry from the first click, after the whole second one has been
        // delivered.
        QCOMPARE(form->clicks, QList { QPoint(3, 2) });
        QVERIFY(form->grid->hasFocus());
    }

    void keys_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<QPoint>("to");

        const QPoint mid(4, 2);
        // Adds one data row. Equal from and to mean that the key must leave the cell as it is, and
        // keys() then also expects no OnClick.
        const auto row = [](const char* name, QPoint from, Qt::Key key, bool ctrl, QPoint to) {
            QTest::newRow(name) << from << int(key) << ctrl << to;
        };
        row("Left", mid, Qt::Key_Left, false, { 3, 2 });
        row("Left at the left edge", { 0, 2 }, Qt::Key_Left, false, { 0, 2 });
        row("Right", mid, Qt::Key_Right, false, { 5, 2 });
        row("Right at the right edge", { 8, 2 }, Qt::Key_Right, false, { 8, 2 });
        row("Up", mid, Qt::Key_Up, false, { 4, 1 });
        row("Up at the top", { 4, 0 }, Qt::Key_Up, false, { 4, 0 });
        row("Down", mid, Qt::Key_Down, false, { 4, 3 });
        row("Down at the bottom", { 4, 5 }, Qt::Key_Down, false, { 4, 5 });
        row("Ctrl+Left", mid, Qt::Key_Left, true, { 0, 2 });
        row("Ctrl+Left at the left edge", { 0, 2 }, Qt::Key_Left, true, { 0, 2 });
        row("Ctrl+Right", mid, Qt::Key_Right, true, { 8, 2 });
        row("Ctrl+Up", mid, Qt::Key_Up, true, { 4, 0 });
        row("Ctrl+Down", mid, Qt::Key_Down, true, { 4, 5 });
        row("Ctrl+Down at the bottom", { 4, 5 }, Qt::Key_Down, true, { 4, 5 });
        row("Home", mid, Qt::Key_Home, false, { 0, 2 });
        row("Home in the first column", { 0, 2 }, Qt::Key_Home, false, { 0, 2 });
        row("End", mid, Qt::Key_End, false, { 8, 2 });
        row("End in the last column", { 8, 2 }, Qt::Key_End, false, { 8, 2 });
        row("Ctrl+Home", mid, Qt::Key_Home, true, { 0, 0 });
        row("Ctrl+Home at the first cell", { 0, 0 }, Qt::Key_Home, true, { 0, 0 });
        row("Ctrl+End", mid, Qt::Key_End, true, { 8, 5 });
        row("Ctrl+End at the last cell", { 8, 5 }, Qt::Key_End, true, { 8, 5 });
        // Page keys change the row only and stop at the edge: from row 2 they reach row 0 or row
        // 5, with or without Ctrl.
        row("PageUp", mid, Qt::Key_PageUp, false, { 4, 0 });
        row("PageUp in the top row", { 4, 0 }, Qt::Key_PageUp, false, { 4, 0 });
        row("PageDown", mid, Qt::Key_PageDown, false, { 4, 5 });
        row("PageDown in the bottom row", { 4, 5 }, Qt::Key_PageDown, false, { 4, 5 });
        row("Ctrl+PageUp", mid, Qt::Key_PageUp, true, { 4, 0 });
        row("Ctrl+PageDown", mid, Qt::Key_PageDown, true, { 4, 5 });
        row("Ctrl+PageDown in the bottom row", { 4, 5 }, Qt::Key_PageDown, true, { 4, 5 });
    }
    void keys()
    {
        QFETCH(QPoint, from);
        QFETCH(int, key);
        QFETCH(bool, ctrl);
        QFETCH(QPoint, to);
        MakeCurrent(from);

        QTest::keyClick(form->grid, Qt::Key(key), ctrl ? Qt::ControlModifier : Qt::NoModifier);

        QCOMPARE(QPoint(form->grid->Col(), form->grid->Row()), to);
        // A move raises one OnClick however far it goes: Ctrl+End from (4, 2) to (8, 5) records
        // just (8, 5), not the cells between.
        QCOMPARE(form->clicks, to == from ? QList<QPoint> {} : QList { to });
    }

    void wheel_data()
    {
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("notches"); // positive: away from the player
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QList<int>>("rowsRaised");

        QTest::newRow("one notch towards the player") << 2 << -1 << true << QList { 3 };
        QTest::newRow("one notch away") << 2 << 1 << true << QList { 1 };
        QTest::newRow("three notches, one row each") << 1 << -3 << true << QList { 2, 3, 4 };
        // Of three notches from row 4 only the first can move, to row 5; the other two raise
        // nothing.
        QTest::newRow("stopping at the bottom") << 4 << -3 << true << QList { 5 };
        QTest::newRow("at the bottom") << 5 << -1 << true << QList<int> {};
        QTest::newRow("at the top") << 0 << 1 << true << QList<int> {};
        QTest::newRow("not focused") << 2 << -1 << false << QList<int> {};
    }
    void wheel()
    {
        QFETCH(int, fromRow);
        QFETCH(int, notches);
        QFETCH(bool, focused);
        QFETCH(QList<int>, rowsRaised);
        MakeCurrent({ 4, fromRow });
        // Has to follow MakeCurrent, whose click gives the grid the focus.
        if (!focused)
            form->other->setFocus();

        TurnWheel(notches);

        QList<QPoint> expected;
        for (const int row : rowsRaised)
            expected << QPoint(4, row);
        QCOMPARE(form->clicks, expected);
        // With no row raised the current row must be unchanged; otherwise it is the last one
        // raised, such as 4 after three notches from row 1.
        QCOMPARE(form->grid->Row(), rowsRaised.isEmpty() ? fromRow : rowsRaised.last());
        QCOMPARE(form->grid->Col(), 4);
        // The wheel moves the current cell and must not scroll the view as well, so the first cell
        // stays in the corner.
        QCOMPARE(form->grid->verticalScrollBar()->value(), 0);
        QCOMPARE(form->grid->CellRect(0, 0).topLeft(), QPoint(0, 0));
    }

    void tabLeavesTheGrid()
    {
        MakeCurrent({ 4, 2 });
        // Tab must not step to the next cell. The focus reaches the other button because it was
        // created right after the grid, which sets the tab order.
        QTest::keyClick(form->grid, Qt::Key_Tab);
        QVERIFY(form->other->hasFocus());
        QCOMPARE(form->clicks, QList<QPoint> {});
    }

    // A letter neither jumps to a cell that starts with it nor opens an editor; nor does any
    // other way into editing.
    void noTypingIntoCells()
    {
        // Placed in the row of the current cell, where a search by typed letter would find it.
        form->grid->SetCells(7, 0, "L");
        MakeCurrent({ 0, 0 });
        QTest::keyClick(form->grid, Qt::Key_L);
        QTest::keyClick(form->grid, Qt::Key_F2);
        QTest::keyClick(form->grid, Qt::Key_Return);
        QCOMPARE(QPoint(form->grid->Col(), form->grid->Row()), QPoint(0, 0));
        // Checked before the double click below, which raises an OnClick of its own.
        QCOMPARE(form->clicks, QList<QPoint> {});

        QWidget* viewport = form->grid->viewport();
        const QPoint target = form->CellPoint(7, 0);
        testing::DoubleClick(viewport, target);
        QTest::keyClicks(form->grid, QStringLiteral("xy"));

        // An open cell editor would be a line edit somewhere below the grid, and findChild
        // searches all levels.
        QCOMPARE(form->grid->findChild<QLineEdit*>(), nullptr);
        QCOMPARE(form->grid->Cells(7, 0), std::string("L"));
        QCOMPARE(form->grid->Cells(0, 0), std::string());
    }

    void cellsOutsideTheGrid_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        // Each row takes the first index beyond one edge; the valid ones are 0 to 8 for columns
        // and 0 to 5 for rows.
        QTest::newRow("left of column 0") << -1 << 0;
        QTest::newRow("right of the last column") << 9 << 0;
        QTest::newRow("above row 0") << 0 << -1;
        QTest::newRow("below the last row") << 0 << 6;
    }
    void cellsOutsideTheGrid()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        // Reading outside the grid gives an empty string, while writing there throws.
        QCOMPARE(form->grid->Cells(col, row), std::string());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, form->grid->SetCells(col, row, "X"));
        // The last valid cell must still accept text, which catches a bounds check that is one too
        // strict.
        form->grid->SetCells(8, 5, "X");
        QCOMPARE(form->grid->Cells(8, 5), std::string("X"));
    }

private:
    // Makes cell current by a click on it, focusing the grid, and forgets that click.
    void MakeCurrent(QPoint cell)
    {
        QTest::mouseClick(form->grid->viewport(), Qt::LeftButton, {},
                          form->CellPoint(cell.x(), cell.y()));
        // Shows a failed set-up click here, rather than as a wrong result of the key or wheel
        // under test.
        QCOMPARE(QPoint(form->grid->Col(), form->grid->Row()), cell);
        form->clicks.clear();
    }

    void TurnWheel(int notches)
    {
        QWidget* viewport = form->grid->viewport();
        // The qualifier is needed, since this method hides the helper of the same name.
        testing::TurnWheel(viewport, viewport->rect().center(), notches);
    }

    // Owned here and replaced by init() for each run; the grid and the button are its children and
    // are destroyed with it.
    std::unique_ptr<GridForm> form;
};

QTEST_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
