// Tests of placing and lifting blocks by real clicks, keys and wheel notches on the board.
#include "gamewindow.h"
#include "messageboxes.h"
#include "printing.h"

#include <QTest>
#include <algorithm>

using components::EM_LINEINDEX;
using testing::NoBlock;
using testing::ShippedBlocks;
using testing::SolvedBoard;
using testing::StartingBoard;
using testing::WithRow;
using Lines = std::vector<std::string>;
using Board = testing::BoardText;
// Lets QTest::addColumn and QFETCH carry a whole list as one table value. The macro has to stand
// at global scope, before the first use of the type in a table.
Q_DECLARE_METATYPE(Lines)

namespace {

// The three counts add up to the board's six rows. A solved board gives 6, 0, 0 and lifting one
// block from it gives 5, 0, 1, so 0, 0, 6 is a board on which no row is complete.
const Lines PartialResults = testing::ResultLines(0, 0, 6);

// Works on its own copy, so ShippedBlocks itself stays whole. The block must be in the list,
// because erasing at end() is undefined.
Lines Without(Lines lines, const std::string& block)
{
    lines.erase(std::find(lines.begin(), lines.end(), block));
    return lines;
}

} // namespace

// Plays on the board of a real game window and checks the cells, the block list in Memo1, the
// pick, the scores and the focus together. A block moves between the list and a slot: placing
// takes its line out of the list and clears the pick, and lifting puts the line back and makes the
// block the pick. A row has nine columns, two slots of three and then a fixed ending. Place and
// Solve set up a position directly, while PickByClick goes through the memo as a player does.
class TestPlacing : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row as well, so each row starts from the starting board, the full list
    // and no pick.
    void init() { window = std::make_unique<testing::GameWindow>(); }
    void cleanup() { window.reset(); }

    void oneClick_data()
    {
        QTest::addColumn<std::string>("placed"); // a block already in the slot, or ""
        QTest::addColumn<int>("placedCol");
        QTest::addColumn<std::string>("pick"); // picked by a click on its line, or ""
        QTest::addColumn<int>("clickCol");
        QTest::addColumn<std::string>("rowAfter"); // row 1, where every click lands
        QTest::addColumn<Lines>("listAfter");
        QTest::addColumn<std::string>("pickAfter");
        QTest::addColumn<bool>("memoFocused");

        const std::string none;
        // Columns 6 to 8 hold the row's ending, here REL. A click there changes no cell and keeps
        // the pick.
        QTest::newRow("ending column, with a pick")
            << none << 0 << std::string("AFT") << 7 << std::string("      REL") << ShippedBlocks
            << std::string("AFT") << false;
        QTest::newRow("ending column, nothing picked")
            << none << 0 << none << 6 << std::string("      REL") << ShippedBlocks << NoBlock
            << false;
        // A click on any cell of a slot fills it from its first column: column 1 belongs to
        // columns 0 to 2, so AFT starts at 0.
        QTest::newRow("empty slot, with a pick")
            << none << 0 << std::string("AFT") << 1 << std::string("AFT   REL")
            << Without(ShippedBlocks, "AFT") << NoBlock << false;
        QTest::newRow("empty slot, nothing picked")
            << none << 0 << none << 4 << std::string("      REL") << ShippedBlocks << NoBlock
            << false;
        // The new block replaces the old in one click. ERG goes back to its line while ARC leaves,
        // so only ARC is absent from the list.
        QTest::newRow("filled slot, with a pick")
            << std::string("ERG") << 0 << std::string("ARC") << 0 << std::string("ARC   REL")
            << Without(ShippedBlocks, "ARC") << NoBlock << false;
        // Without a pick the click lifts the block: the list is whole again, ERG becomes the pick,
        // and the focus goes to Memo1, where its line is highlighted.
        QTest::newRow("filled slot, nothing picked")
            << std::string("ERG") << 3 << none << 3 << std::string("      REL") << ShippedBlocks
            << std::string("ERG") << true;
        QTest::newRow("filled slot, nothing picked, middle cell")
            << std::string("AFT") << 0 << none << 1 << std::string("      REL") << ShippedBlocks
            << std::string("AFT") << true;
        QTest::newRow("filled slot, nothing picked, right cell")
            << std::string("SCO") << 3 << none << 5 << std::string("      REL") << ShippedBlocks
            << std::string("SCO") << true;
        // Column 5 is the last cell of the second slot, so SCO is written from column 3, next to
        // the ending.
        QTest::newRow("filled slot, with a pick, right cell")
            << std::string("UND") << 3 << std::string("SCO") << 5 << std::string("   SCOREL")
            << Without(ShippedBlocks, "SCO") << NoBlock << false;
    }
    void oneClick()
    {
        QFETCH(std::string, placed);
        QFETCH(int, placedCol);
        QFETCH(std::string, pick);
        QFETCH(int, clickCol);
        QFETCH(std::string, rowAfter);
        QFETCH(Lines, listAfter);
        QFETCH(std::string, pickAfter);
        QFETCH(bool, memoFocused);
        if (!placed.empty())
            Place(placed, placedCol, 1);
        if (!pick.empty())
            PickByClick(pick);

        window->ClickCell(clickCol, 1);

        // The whole board is compared, so a block written into another row would be noticed too.
        QCOMPARE(window->Board(), WithRow(StartingBoard, 1, rowAfter));
        QCOMPARE(window->BlockList(), listAfter);
        QCOMPARE(window->Form().CurrentPick(), pickAfter);
        QCOMPARE(window->ResultLines(), PartialResults);
        QCOMPARE(window->Form().Memo1->hasFocus(), memoFocused);
        // Together with the check above, this says that the focus is on exactly one of the two,
        // the memo after a lift and the board otherwise.
        QCOMPARE(window->Form().StringGrid1->hasFocus(), !memoFocused);
        if (memoFocused) {
            // The lifted block's line, at its ordered place, is highlighted.
            const int line = window->Form().BlockListStart()
                + int(std::find(listAfter.begin(), listAfter.end(), pickAfter) - listAfter.begin());
            QCOMPARE(window->Form().Memo1->SelStart(),
                     int(window->Form().Memo1->Perform(EM_LINEINDEX, line, 0)));
            QCOMPARE(window->Form().Memo1->textCursor().selectedText().toStdString(), pickAfter);
        }
    }

    // Lifting picks the block up, and the next click puts it back: a move that goes nowhere.
    void twoClicksOnAFilledSlot()
    {
        Place("AFT", 0, 0);
        // Taken after the block is placed, so the state to return to has AFT on the board and not
        // in the list.
        const Board before = window->Board();
        const Lines listBefore = window->BlockList();
        window->ClickCell(2, 0);
        QCOMPARE(window->Form().CurrentPick(), std::string("AFT"));
        window->ClickCell(2, 0);
        QCOMPARE(window->Board(), before);
        QCOMPARE(window->BlockList(), listBefore);
        QCOMPARE(window->Form().CurrentPick(), NoBlock);
    }

    // A click on an ending moves no block but still scores the board, so on a solved one each such
    // click brings the message up again.
    void endingColumnOnASolvedBoard()
    {
        Solve();
        // Has to exist before the click, because the message comes up while the click is being
        // handled.
        testing::MessageBoxes boxes;
        window->ClickCell(8, 2);
        QCOMPARE(boxes.Texts(), QStringList { QStringLiteral("Congratulations!\nYou solved it!") });
        window->ClickCell(6, 4);
        QCOMPARE(boxes.Texts().size(), 2);
        QCOMPARE(window->Board(), SolvedBoard);
        QCOMPARE(window->ResultLines(), testing::ResultLines(6, 0, 0));
    }

    void liftingFromASolvedBoard()
    {
        Solve();
        testing::MessageBoxes boxes;
        window->ClickCell(4, 3);
        // Lifting scores the board as well, but one row is now incomplete, so no message may
        // appear.
        QCOMPARE(boxes.Texts(), QStringList {});
        QCOMPARE(window->BoardRow(3), std::string("ARC   EMY"));
        // Solve emptied the list, so the lifted block is its only line.
        QCOMPARE(window->BlockList(), Lines { "HEN" });
        QCOMPARE(window->Form().CurrentPick(), std::string("HEN"));
        QCOMPARE(window->ResultLines(), testing::ResultLines(5, 0, 1));
    }

    void rightArrowPlacesInTheNextSlot()
    {
        // With nothing picked, a click on an empty slot only makes its cell the current one.
        // Column 2 is the last of the first slot, one step from the second.
        window->ClickCell(2, 0);
        PickByClick("ERG");
        // Picking moved the focus to the memo, and the arrow key must reach the board. Tab brings
        // the focus back without changing the current cell.
        window->PressKey(Qt::Key_Tab);
        QVERIFY(window->Form().StringGrid1->hasFocus());
        QCOMPARE(window->Form().StringGrid1->Col(), 2);
        window->PressKey(Qt::Key_Right);
        QCOMPARE(window->Form().StringGrid1->Col(), 3);
        // The empty first slot also shows that returning by Tab placed nothing; the step from
        // column 2 to 3 did.
        QCOMPARE(window->Board(), WithRow(StartingBoard, 0, "   ERGLOW"));
        QCOMPARE(window->BlockList(), Without(ShippedBlocks, "ERG"));
        QCOMPARE(window->Form().CurrentPick(), NoBlock);
    }

    // The first press places AFT and clears the pick. A second separate click would then lift the
    // block again, so the second press of a double click must not act as one.
    void doubleClickOnAnEmptySlotPlacesOnce()
    {
        PickByClick("AFT");
        window->DoubleClickCell(1, 0);
        QCOMPARE(window->Board(), WithRow(StartingBoard, 0, "AFT   LOW"));
        QCOMPARE(window->BlockList(), Without(ShippedBlocks, "AFT"));
        QCOMPARE(window->Form().CurrentPick(), NoBlock);
        QVERIFY(window->Form().StringGrid1->hasFocus());
    }

    // The second press takes the focus back to the board: the pick stays, its highlight hides.
    void doubleClickOnAFilledSlotLiftsOnce()
    {
        Place("AFT", 0, 0);
        window->DoubleClickCell(0, 0);
        // Two separate clicks would lift AFT and put it back. Here the slot stays empty, so only
        // the first press acted.
        QCOMPARE(window->Board(), StartingBoard);
        QCOMPARE(window->BlockList(), ShippedBlocks);
        QCOMPARE(window->Form().CurrentPick(), std::string("AFT"));
        QVERIFY(window->Form().StringGrid1->hasFocus());
        QCOMPARE(window->Form().Memo1->textCursor().selectedText(), QStringLiteral("AFT"));
    }

    // The shift-click at (0, 0) does not move the current cell, so the block goes into the slot of
    // column 4 in row 2, which starts at column 3.
    void shiftClickActsOnTheCurrentCell()
    {
        window->ClickCell(4, 2);
        PickByClick("AFT");
        window->ClickCell(0, 0, Qt::ShiftModifier);
        QCOMPARE(window->Board(), WithRow(StartingBoard, 2, "   AFTIFY"));
        QCOMPARE(window->Form().StringGrid1->Row(), 2);
        QCOMPARE(window->Form().StringGrid1->Col(), 4);
        QCOMPARE(window->Form().CurrentPick(), NoBlock);
    }

    void wheel_data()
    {
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("notches"); // positive: away from the player
        QTest::addColumn<int>("placedRow"); // -1: nothing happens
        QTest::newRow("towards the player") << 2 << -1 << 3;
        QTest::newRow("away from the player") << 3 << 1 << 2;
        // Rows run from 0 to 5, so a notch past either end has no row to move to, and nothing may
        // be placed or scored.
        QTest::newRow("towards the player at the bottom") << 5 << -1 << -1;
        QTest::newRow("away from the player at the top") << 0 << 1 << -1;
    }
    void wheel()
    {
        QFETCH(int, fromRow);
        QFETCH(int, notches);
        QFETCH(int, placedRow);
        window->ClickCell(1, fromRow);
        PickByClick("AFT");
        // The pick left the focus in the memo, and the notch is meant for the board.
        window->PressKey(Qt::Key_Tab);
        QVERIFY(window->Form().StringGrid1->hasFocus());
        // A marker in a line that scoring rewrites. If it is still there after the notch, the
        // board was not scored.
        window->Form().Memo2->Lines().SetStrings(2, "not scored");

        window->TurnWheel(notches);

        if (placedRow < 0) {
            QCOMPARE(window->Board(), StartingBoard);
            QCOMPARE(window->Form().CurrentPick(), std::string("AFT"));
            QCOMPARE(window->Memo2Lines().at(2), std::string("not scored"));
        } else {
            // Columns 6 to 8 keep the row's own ending. From row 2, one notch towards the player
            // leads to row 3, whose row becomes AFT, three blanks and EMY.
            const std::string ending = StartingBoard[static_cast<std::size_t>(placedRow)].substr(6);
            QCOMPARE(window->Board(), WithRow(StartingBoard, placedRow, "AFT   " + ending));
            QCOMPARE(window->Form().CurrentPick(), NoBlock);
            QCOMPARE(window->ResultLines(), PartialResults);
        }
        QCOMPARE(window->Form().StringGrid1->Row(), placedRow < 0 ? fromRow : placedRow);
    }

    // Only the clicked cell decides: without a capital letter there the slot counts as
    // empty, and whatever its cells held is overwritten, not returned.
    void clickedCellWithoutACapital_data()
    {
        QTest::addColumn<std::string>("cells");
        QTest::addColumn<int>("clickCol");
        QTest::addColumn<std::string>("pick");
        QTest::addColumn<std::string>("rowAfter");
        QTest::addColumn<Lines>("listAfter");
        QTest::newRow("lower-case letter")
            << std::string("xYZ") << 0 << std::string("AFT") << std::string("AFT   LOW")
            << Without(ShippedBlocks, "AFT");
        // The clicked cell holds the 1, so the A and B beside it do not make the slot count as
        // filled.
        QTest::newRow("digit after capitals")
            << std::string("AB1") << 2 << std::string("AFT") << std::string("AFT   LOW")
            << Without(ShippedBlocks, "AFT");
        // The escape ends at X, which is no hexadecimal digit, so the first cell gets the single
        // byte C4. Such a byte is negative where char is signed, and it must not pass for a
        // capital letter.
        QTest::newRow("byte above 127")
            << std::string("\xC4XY") << 0 << std::string("AFT") << std::string("AFT   LOW")
            << Without(ShippedBlocks, "AFT");
        // Even with no block to write, the click blanks the three cells, and the list gains no
        // line.
        QTest::newRow("nothing picked") << std::string("xYZ") << 0 << std::string()
                                        << std::string("      LOW") << ShippedBlocks;
    }
    void clickedCellWithoutACapital()
    {
        QFETCH(std::string, cells);
        QFETCH(int, clickCol);
        QFETCH(std::string, pick);
        QFETCH(std::string, rowAfter);
        QFETCH(Lines, listAfter);
        // Writes the cells directly instead of through Place, since these texts are not blocks and
        // have no line to take from the list. Each cell holds one character.
        for (int k = 0; k < 3; ++k)
            window->Form().StringGrid1->SetCells(
                k, 0, std::string(1, cells[static_cast<std::size_t>(k)]));
        if (!pick.empty())
            PickByClick(pick);

        window->ClickCell(clickCol, 0);

        QCOMPARE(window->BoardRow(0), rowAfter);
        QCOMPARE(window->BlockList(), listAfter);
        QCOMPARE(window->Form().CurrentPick(), NoBlock);
    }

private:
    // Writes block into the slot at (col, row) and takes its line, as if it had been placed.
    void Place(const std::string& block, int col, int row)
    {
        for (int k = 0; k < 3; ++k)
            window->Form().StringGrid1->SetCells(
                col + k, row, std::string(1, block[static_cast<std::size_t>(k)]));
        // Keeps the rule that a block stands either on the board or in the list, not in both.
        window->Form().TakeBlock(block);
    }

    void PickByClick(const std::string& block)
    {
        // The search begins at the first block, so a heading line with the same text cannot match.
        // The line number is still counted from the top of the memo, as ClickMemoLine expects.
        const Lines lines = window->Memo1Lines();
        const auto line
            = std::find(lines.begin() + window->Form().BlockListStart(), lines.end(), block);
        QVERIFY(line != lines.end());
        window->ClickMemoLine(int(line - lines.begin()));
        QCOMPARE(window->Form().CurrentPick(), block);
    }

    // The twelve shipped blocks fill the two slots of the six rows exactly, so taking each of them
    // leaves the list empty.
    void Solve()
    {
        window->SetBoard(SolvedBoard);
        for (const std::string& block : ShippedBlocks)
            window->Form().TakeBlock(block);
    }

    std::unique_ptr<testing::GameWindow> window;
};

// The class with Q_OBJECT is defined in a .cpp, so moc's output for it has to be included after
// it; without that its meta-object would be undefined when linking.
QTEST_MAIN(TestPlacing)
#include "tst_placing.moc"
