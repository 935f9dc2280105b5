// The word finder: "Find one word " clears the rows that are not yet words, places one
// word per press in its fixed search order, shows its two messages under the normal cursor,
// and leaves the puzzle whole when the player's input arrives during a run.
#include "gamewindow.h"
#include "printing.h"
#include "queuedinput.h"

#include "components/application.h"
#include "components/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>

using testing::Latin1;

namespace {

// Presses the finder's button on given boards and block lists and compares the board, the list,
// the results, the messages and the cursor with what is expected. PressFinder does each press and
// returns what was seen, using a message box observer for the boxes and a zero timer for the
// moment when the run processes events. The one-press tables share AddOnePressColumns and
// CheckOnePress, so a new case needs only a row with its values in that column order. Tests of
// input in mid-run hand PressFinder a function to call at that moment, and some then let the event
// loop deliver what it queued.
const QStringList ShippedBlocks = Latin1(testing::ShippedBlocks);
const QStringList StartingBoard = Latin1(testing::StartingBoard);
const QStringList SolvedBoard = Latin1(testing::SolvedBoard);
const QString NoBlock = Latin1(testing::NoBlock);

// The starting board with some rows replaced.
QStringList Board(const std::map<int, QString>& rows)
{
    // Rows missing from the map keep their starting text. The keys are indexes into the board from
    // 0, and one beyond its last row would be out of range.
    QStringList board = StartingBoard;
    for (const auto& [row, text] : rows)
        board[row] = text;
    return board;
}

QStringList Without(QStringList blocks, const QStringList& used)
{
    // Takes out one occurrence of each block and ignores one that is not there, so a repeated
    // block stays once and a misspelt one goes unnoticed here.
    for (const QString& block : used)
        blocks.removeOne(block);
    return blocks;
}

QStringList BoardOf(const testing::GameWindow& game)
{
    return Latin1(game.Board());
}

QStringList BlocksOf(const testing::GameWindow& game)
{
    return Latin1(game.BlockList());
}

QStringList ResultsOf(const testing::GameWindow& game)
{
    return Latin1(game.ResultLines());
}

// Every block of the game, wherever it is: the block list and the filled slots of the board.
QStringList AllBlocksOf(const testing::GameWindow& game)
{
    QStringList blocks = BlocksOf(game);
    for (const QString& row : BoardOf(game)) {
        // A row has nine characters: the left slot starts at 0, the middle one at 3, and the last
        // three are the row's fixed ending. "AFT   LOW" therefore adds only "AFT".
        for (const int first : { 0, 3 }) {
            if (row.mid(first, 3) != NoBlock)
                blocks << row.mid(first, 3);
        }
    }
    // Sorting makes the result independent of where the blocks lie, so it can be compared with
    // ShippedBlocks directly; a lost or doubled block makes the two differ.
    blocks.sort();
    return blocks;
}

void SetBoard(testing::GameWindow& game, const QStringList& rows)
{
    testing::BoardText text;
    // Reads one entry for each row of the fixed-size board, so rows must hold at least that many.
    for (std::size_t r = 0; r < text.size(); ++r)
        text[r] = rows[qsizetype(r)].toStdString();
    game.SetBoard(text);
}

// Keeps the instructions above the block list and replaces the blocks.
void SetBlocks(testing::GameWindow& game, const QStringList& blocks)
{
    std::vector<std::string> lines = game.Memo1Lines();
    // Cuts the text off where the block list starts, which drops the old blocks and keeps the
    // instructions.
    lines.resize(std::size_t(game.Form().BlockListStart()));
    for (const QString& block : blocks)
        lines.push_back(block.toStdString());
    game.SetMemo1(lines);
}

void PickBlock(testing::GameWindow& game, const QString& block)
{
    const qsizetype index = BlocksOf(game).indexOf(block);
    QVERIFY(index >= 0);
    game.ClickMemoLine(game.Form().BlockListStart() + int(index));
    QCOMPARE(Latin1(game.Form().CurrentPick()), block);
}

// Names the application's override cursor. No override means the normal cursor, and an unexpected
// shape is given by its number so that a failed comparison tells which it was.
QString CursorName()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        return QStringLiteral("normal");
    if (cursor->shape() == Qt::WaitCursor)
        return QStringLiteral("hourglass");
    return QStringLiteral("shape %1").arg(cursor->shape());
}

enum class How { Mouse, Space, Return, KeypadEnter };

// What the player saw during one press of the finder.
struct Press {
    // This list and cursorAtMessages grow together, one entry for each box in the order shown, so
    // entry i of one belongs to entry i of the other.
    QStringList messages;
    QStringList cursorAtMessages;
    // The cursor when the run first let events through, before any box; empty if it never did.
    QString cursorInRun;
    QString cursorAfter;
};

// Presses "Find one word ". duringRun, if given, runs when the run first lets events through
// (a zero timer that only the finder's own message processing can fire), before any box.
Press PressFinder(testing::GameWindow& game, How how = How::Mouse,
                  const std::function<void()>& duringRun = {})
{
    Press press;
    bool running = true;
    components::SetMessageBoxObserver([&press](QMessageBox& box) {
        press.messages << box.text();
        press.cursorAtMessages << CursorName();
        // Closes the box. Its modal loop would otherwise keep the press from returning.
        QTest::keyClick(&box, Qt::Key_Enter);
    });
    QTimer inRun;
    inRun.setSingleShot(true);
    QObject::connect(&inRun, &QTimer::timeout, [&] {
        // Ignores a timeout that comes after the press or while a box is open, since the events
        // are then processed by something other than the run. The timer fires once only, so in
        // that case cursorInRun stays empty and duringRun is not called.
        if (!running || QApplication::activeModalWidget())
            return;
        press.cursorInRun = CursorName();
        if (duringRun)
            duringRun();
    });
    inRun.start(0);

    components::TButton* button = game.Form().SearchBtn;
    // Each of these calls returns only when the button's handler has finished, so the whole run,
    // its boxes included, happens inside the switch.
    switch (how) {
    case How::Mouse:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case How::Space:
        // A key press goes to the control that has the focus, so the button gets it first; the
        // mouse needs no such step.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        break;
    case How::Return:
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        break;
    case How::KeypadEnter:
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    }
    running = false;
    components::SetMessageBoxObserver(nullptr);
    // Read after the run has returned, so an hourglass left behind would show here.
    press.cursorAfter = CursorName();
    return press;
}

// The three counts are rows of the board, so they add up to 6.
QStringList Results(int valid, int invalid, int partial)
{
    return Latin1(testing::ResultLines(valid, invalid, partial));
}

} // namespace

class TestFinder : public QObject {
    Q_OBJECT

private slots:
    void pressesFromTheStartSolveThePuzzleInOrder_data();
    void pressesFromTheStartSolveThePuzzleInOrder();
    void pressOnTheSolvedBoardChangesNothing();

    void clearsEveryRowThatIsNotAWord_data();
    // The check is shared by four tests: QFETCH inside it reads the current row of whichever test
    // is running.
    void clearsEveryRowThatIsNotAWord() { CheckOnePress(); }
    void searchOrderDecidesBetweenPairsAndRows_data();
    void searchOrderDecidesBetweenPairsAndRows() { CheckOnePress(); }
    void pressThatPlacesNothing_data();
    void pressThatPlacesNothing() { CheckOnePress(); }
    void repeatedAndLowerCaseLinesAreOneBlock_data();
    void repeatedAndLowerCaseLinesAreOneBlock() { CheckOnePress(); }

    void inputDuringARunIsHandledRightAfterIt_data();
    void inputDuringARunIsHandledRightAfterIt();
    void runNestedInARunLeavesTheOuterRunsListsAlone();
    void pickThatTheRunUsedIsDropped_data();
    void pickThatTheRunUsedIsDropped();

private:
    static void AddOnePressColumns();
    static void CheckOnePress();
};

void TestFinder::pressesFromTheStartSolveThePuzzleInOrder_data()
{
    QTest::addColumn<int>("press");
    QTest::addColumn<How>("how");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("used");
    QTest::addColumn<QStringList>("messages");
    // The words come in the order in which their first blocks are tried, from the end of the list
    // upwards: SNA, SCO, DEM, BET, ARC, AFT. That gives rows 4, 1, 2, 5, 3 and 0.
    QTest::newRow("1st by mouse") << 1 << How::Mouse << 4 << "SNAKEBITE"
                                  << QStringList { "KEB", "SNA" } << QStringList {};
    QTest::newRow("2nd by Space") << 2 << How::Space << 1 << "SCOUNDREL"
                                  << QStringList { "SCO", "UND" } << QStringList {};
    QTest::newRow("3rd by Enter") << 3 << How::Return << 2 << "DEMYSTIFY"
                                  << QStringList { "DEM", "YST" } << QStringList {};
    QTest::newRow("4th by keypad Enter") << 4 << How::KeypadEnter << 5 << "BETROTHAL"
                                         << QStringList { "BET", "ROT" } << QStringList {};
    QTest::newRow("5th by mouse") << 5 << How::Mouse << 3 << "ARCHENEMY"
                                  << QStringList { "ARC", "HEN" } << QStringList {};
    QTest::newRow("6th by Space, solved")
        << 6 << How::Space << 0 << "AFTERGLOW" << QStringList { "AFT", "ERG" }
        << QStringList { "Solution found!" };
}

void TestFinder::pressesFromTheStartSolveThePuzzleInOrder()
{
    QFETCH(int, press);
    QFETCH(How, how);
    QFETCH(int, row);
    QFETCH(QString, word);
    QFETCH(QStringList, used);
    QFETCH(QStringList, messages);

    testing::GameWindow game;
    QCOMPARE(BlocksOf(game), ShippedBlocks);
    // Plays the earlier presses again in this row's own window, so each row can run alone. For the
    // 3rd press two come before it, and neither may show a message.
    for (int earlier = 1; earlier < press; ++earlier)
        QCOMPARE(PressFinder(game).messages, QStringList());
    // The expected state is built from the one just before the press: a single row is replaced and
    // two blocks are removed, so any other change fails.
    QStringList expectedBoard = BoardOf(game);
    expectedBoard[row] = word;
    const QStringList expectedBlocks = Without(BlocksOf(game), used);
    // Guards the table itself: Without skips a block that is not listed, so a wrong name among
    // those used would leave a difference other than 2.
    QCOMPARE(BlocksOf(game).size() - expectedBlocks.size(), 2);

    const Press seen = PressFinder(game, how);
    QCOMPARE(BoardOf(game), expectedBoard);
    QCOMPARE(BlocksOf(game), expectedBlocks);
    // Each press adds one finished row: after the 4th, 4 rows are valid and 2 are partial.
    QCOMPARE(ResultsOf(game), Results(press, 0, 6 - press));
    QCOMPARE(seen.messages, messages);
    QCOMPARE(seen.cursorInRun, QStringLiteral("hourglass"));
    // Expects one "normal" for each message, and an empty list when there is none.
    QCOMPARE(seen.cursorAtMessages, QStringList(messages.size(), QStringLiteral("normal")));
    QCOMPARE(seen.cursorAfter, QStringLiteral("normal"));
}

void TestFinder::pressOnTheSolvedBoardChangesNothing()
{
    testing::GameWindow game;
    // One press for each of the six rows solves the puzzle.
    for (int press = 0; press < 6; ++press)
        PressFinder(game);
    QCOMPARE(BoardOf(game), SolvedBoard);
    const QStringList memo1 = Latin1(game.Memo1Lines());

    // With nothing left to place, a seventh press shows the solved message once more, not the one
    // for a failed search.
    const Press seen = PressFinder(game, How::Mouse);
    QCOMPARE(BoardOf(game), SolvedBoard);
    QCOMPARE(Latin1(game.Memo1Lines()), memo1);
    QCOMPARE(seen.messages, QStringList { "Solution found!" });
    QCOMPARE(seen.cursorAtMessages, QStringList { "normal" });
    QCOMPARE(seen.cursorAfter, QStringLiteral("normal"));
    QCOMPARE(ResultsOf(game), Results(6, 0, 0));
}

// The columns of every one-press table, as CheckOnePress reads them.
void TestFinder::AddOnePressColumns()
{
    // The rows of the tables stream their values in this order, so a column added or moved here
    // has to be changed in all four of them.
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QStringList>("expectedBoard");
    QTest::addColumn<QStringList>("expectedBlocks");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("messages");
}

void TestFinder::clearsEveryRowThatIsNotAWord_data()
{
    AddOnePressColumns();
    // The blocks of both rows go back to the list before the search, so all twelve are there to
    // search and the result equals a first press from the start: only KEB and SNA are missing.
    QTest::newRow("wrong blocks in a left and a middle slot")
        << Board({ { 0, "ERG   LOW" }, { 1, "   AFTREL" } })
        << Without(ShippedBlocks, { "AFT", "ERG" }) << Board({ { 4, "SNAKEBITE" } })
        << Without(ShippedBlocks, { "KEB", "SNA" }) << Results(1, 0, 5) << QStringList {};
    // A full row counts as unfinished too when it spells no word: "BETROTIFY" gives BET and ROT
    // back and keeps its ending.
    QTest::newRow("a full row that is no word")
        << Board({ { 2, "BETROTIFY" } }) << Without(ShippedBlocks, { "BET", "ROT" })
        << Board({ { 4, "SNAKEBITE" } }) << Without(ShippedBlocks, { "KEB", "SNA" })
        << Results(1, 0, 5) << QStringList {};
    // Being in the right place does not save a block. AFT is lifted, and since SNA is tried before
    // it, the press completes row 4 and leaves row 0 empty.
    QTest::newRow("the right block alone in its left slot")
        << Board({ { 0, "AFT   LOW" } }) << Without(ShippedBlocks, { "AFT" })
        << Board({ { 4, "SNAKEBITE" } }) << Without(ShippedBlocks, { "KEB", "SNA" })
        << Results(1, 0, 5) << QStringList {};
    QTest::newRow("the right block alone in its middle slot")
        << Board({ { 1, "   UNDREL" } }) << Without(ShippedBlocks, { "UND" })
        << Board({ { 4, "SNAKEBITE" } }) << Without(ShippedBlocks, { "KEB", "SNA" })
        << Results(1, 0, 5) << QStringList {};
    // Row 4 keeps its word and ERG is lifted from row 0. KEB and SNA are not in the list, so the
    // next pair in order, SCO and UND, fills row 1 and makes 2 valid rows.
    QTest::newRow("a solved row is neither cleared nor chosen")
        << Board({ { 4, "SNAKEBITE" }, { 0, "ERG   LOW" } })
        << Without(ShippedBlocks, { "KEB", "SNA", "ERG" })
        << Board({ { 4, "SNAKEBITE" }, { 1, "SCOUNDREL" } })
        << Without(ShippedBlocks, { "KEB", "SNA", "SCO", "UND" }) << Results(2, 0, 4)
        << QStringList {};
    // Only the first cell of a slot decides whether it is cleared. In "SCO NDREL" the left slot
    // gives SCO back, while the middle one, " ND", stays and leaves "    NDREL"; " FT" in row 0
    // stays in the same way.
    QTest::newRow("a slot whose first cell holds a space is left alone")
        << Board({ { 0, " FT   LOW" }, { 1, "SCO NDREL" } })
        << Without(ShippedBlocks, { "SCO", "UND" })
        << Board({ { 0, " FT   LOW" }, { 1, "    NDREL" }, { 4, "SNAKEBITE" } })
        << Without(ShippedBlocks, { "UND", "KEB", "SNA" }) << Results(1, 0, 5) << QStringList {};
}

void TestFinder::searchOrderDecidesBetweenPairsAndRows_data()
{
    AddOnePressColumns();
    // Outer entries are tried from the last down: SCO comes before AFT.
    QTest::newRow("of two pairs, the later outer block wins")
        << StartingBoard << QStringList { "AFT", "ERG", "SCO", "UND" }
        << Board({ { 1, "SCOUNDREL" } }) << QStringList { "AFT", "ERG" } << Results(1, 0, 5)
        << QStringList {};
    // Rows 1 and 4 both end in "ITE" here, so SNA and KEB would fit either; the rows are tried
    // from the top, and row 1 gets the word.
    QTest::newRow("of two rows with one ending, the upper wins")
        << Board({ { 1, "      ITE" } }) << QStringList { "KEB", "SNA" }
        << Board({ { 1, "SNAKEBITE" } }) << QStringList {} << Results(1, 0, 5) << QStringList {};
    // Row 1 has the word from the start and the same blocks are listed once more, so they go into
    // row 4, the other row ending in "ITE".
    QTest::newRow("a row spelling the word already is passed over")
        << Board({ { 1, "SNAKEBITE" } }) << QStringList { "KEB", "SNA" }
        << Board({ { 1, "SNAKEBITE" }, { 4, "SNAKEBITE" } }) << QStringList {} << Results(2, 0, 4)
        << QStringList {};
}

void TestFinder::pressThatPlacesNothing_data()
{
    AddOnePressColumns();
    QTest::newRow("empty block list, empty board")
        << StartingBoard << QStringList {} << StartingBoard << QStringList {} << Results(0, 0, 6)
        << QStringList { "No word found" };
    // The five finished rows are left as they are. The sixth cannot be filled from an empty list,
    // so the message is that of a failed search although 5 rows are valid.
    QTest::newRow("empty block list, one row to go")
        << Board({ { 1, "SCOUNDREL" },
                   { 2, "DEMYSTIFY" },
                   { 3, "ARCHENEMY" },
                   { 4, "SNAKEBITE" },
                   { 5, "BETROTHAL" } })
        << QStringList {}
        << Board({ { 1, "SCOUNDREL" },
                   { 2, "DEMYSTIFY" },
                   { 3, "ARCHENEMY" },
                   { 4, "SNAKEBITE" },
                   { 5, "BETROTHAL" } })
        << QStringList {} << Results(5, 0, 1) << QStringList { "No word found" };
    // The clearing happens even when the search then fails: "AFTSCOLOW" loses both blocks, and
    // they join the three listed ones in alphabetical order.
    QTest::newRow("blocks that complete nothing stay listed")
        << Board({ { 0, "AFTSCOLOW" } }) << QStringList { "ARC", "DEM", "SNA" } << StartingBoard
        << QStringList { "AFT", "ARC", "DEM", "SCO", "SNA" } << Results(0, 0, 6)
        << QStringList { "No word found" };
    // The first block of each of the six words is listed but none of the second ones, so the
    // search goes through the whole list without a match and must leave it unchanged.
    QTest::newRow("twelve blocks, every row open, no pair")
        << StartingBoard << QStringList { "AFT", "ARC", "BET", "DEM", "SCO", "SNA",
                                          "XAA", "XBB", "XCC", "XDD", "XEE", "XFF" }
        << StartingBoard << QStringList { "AFT", "ARC", "BET", "DEM", "SCO", "SNA",
                                          "XAA", "XBB", "XCC", "XDD", "XEE", "XFF" }
        << Results(0, 0, 6) << QStringList { "No word found" };
}

void TestFinder::repeatedAndLowerCaseLinesAreOneBlock_data()
{
    AddOnePressColumns();
    // Both "SNA" lines disappear although the board takes the block once, so only "AFT" remains.
    QTest::newRow("a repeated line") << StartingBoard << QStringList { "AFT", "KEB", "SNA", "SNA" }
                                     << Board({ { 4, "SNAKEBITE" } }) << QStringList { "AFT" }
                                     << Results(1, 0, 5) << QStringList {};
    // The search finds "sna" without regard to case and writes it as it was listed. The results do
    // count by case: "snaKEBITE" is no valid row, so all 6 stay partial.
    QTest::newRow("a lower-case line keeps its case on the board")
        << StartingBoard << QStringList { "AFT", "KEB", "UND", "sna" }
        << Board({ { 4, "snaKEBITE" } }) << QStringList { "AFT", "UND" } << Results(0, 0, 6)
        << QStringList {};
    // With "SNA" and "sna" both listed, the board gets the upper-case one and both lines leave the
    // list.
    QTest::newRow("one block in both cases")
        << StartingBoard << QStringList { "AFT", "KEB", "SNA", "sna" }
        << Board({ { 4, "SNAKEBITE" } }) << QStringList { "AFT" } << Results(1, 0, 5)
        << QStringList {};
    // The clearing ignores case as the search does, so "snaKEBITE" is kept; the one valid row
    // counted here is the new "SCOUNDREL".
    QTest::newRow("a lower-case word stays on later presses")
        << Board({ { 4, "snaKEBITE" } }) << QStringList { "SCO", "UND" }
        << Board({ { 4, "snaKEBITE" }, { 1, "SCOUNDREL" } }) << QStringList {} << Results(1, 0, 5)
        << QStringList {};
}

void TestFinder::CheckOnePress()
{
    QFETCH(QStringList, board);
    QFETCH(QStringList, blocks);
    QFETCH(QStringList, expectedBoard);
    QFETCH(QStringList, expectedBlocks);
    QFETCH(QStringList, results);
    QFETCH(QStringList, messages);

    testing::GameWindow game;
    SetBoard(game, board);
    SetBlocks(game, blocks);
    // Checks the setup before the press, so that a list that was not taken over as given is not
    // blamed on the finder.
    QCOMPARE(BlocksOf(game), blocks);
    // Kept for comparison: the run rewrites lines of the same memo, and the ones above the block
    // list must come through unchanged.
    const QStringList instructions = Latin1(game.Memo1Lines()).mid(0, game.Form().BlockListStart());

    const Press seen = PressFinder(game);
    QCOMPARE(BoardOf(game), expectedBoard);
    QCOMPARE(BlocksOf(game), expectedBlocks);
    QCOMPARE(Latin1(game.Memo1Lines()).mid(0, game.Form().BlockListStart()), instructions);
    QCOMPARE(ResultsOf(game), results);
    QCOMPARE(seen.messages, messages);
    QCOMPARE(seen.cursorAtMessages, QStringList(messages.size(), QStringLiteral("normal")));
    QCOMPARE(seen.cursorAfter, QStringLiteral("normal"));
}

void TestFinder::inputDuringARunIsHandledRightAfterIt_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("boardAfter");
    QTest::addColumn<QStringList>("blocksAfter");
    QTest::addColumn<QString>("pickAfter");
    // Lifting the block that the run has just placed returns it to the list: inside the
    // run, the run's own clean-up would then delete that line and lose the block.
    QTest::newRow("click on the word just placed")
        << "cell" << Board({ { 4, "   KEBITE" } }) << Without(ShippedBlocks, { "KEB" }) << "SNA";
    // The queued click becomes a complete second run. It does what a 2nd press does, placing SCO
    // and UND in row 1.
    QTest::newRow("click on the finder")
        << "finder" << Board({ { 1, "SCOUNDREL" }, { 4, "SNAKEBITE" } })
        << Without(ShippedBlocks, { "KEB", "SNA", "SCO", "UND" }) << NoBlock;
    QTest::newRow("Space on the finder")
        << "Space" << Board({ { 1, "SCOUNDREL" }, { 4, "SNAKEBITE" } })
        << Without(ShippedBlocks, { "KEB", "SNA", "SCO", "UND" }) << NoBlock;
}

void TestFinder::inputDuringARunIsHandledRightAfterIt()
{
    QFETCH(QString, input);
    QFETCH(QStringList, boardAfter);
    QFETCH(QStringList, blocksAfter);
    QFETCH(QString, pickAfter);

    testing::GameWindow game;
    TForm1& form = game.Form();
    bool queued = false;
    const Press seen = PressFinder(game, How::Mouse, [&] {
        if (input == QLatin1String("cell"))
            testing::QueueClick(form.StringGrid1->viewport(), game.CellPoint(1, 4));
        else if (input == QLatin1String("finder"))
            testing::QueueClick(form.SearchBtn, form.SearchBtn->rect().center());
        else {
            // The key is queued for the window, which passes it on to the control with the focus,
            // so the button must have it by then.
            form.SearchBtn->setFocus();
            testing::QueueKey(&form, Qt::Key_Space);
        }
        // Shows that the run did process events. If it had not, nothing would have been queued and
        // the checks below would test nothing.
        queued = true;
    });
    QVERIFY(queued);
    QVERIFY(seen.messages.isEmpty());
    // Nothing of the input has acted yet: the run ended as if it had not come.
    QCOMPARE(BoardOf(game), Board({ { 4, "SNAKEBITE" } }));
    QCOMPARE(BlocksOf(game), Without(ShippedBlocks, { "KEB", "SNA" }));
    QCOMPARE(Latin1(form.CurrentPick()), NoBlock);

    // PressFinder removed its own observer when it returned, so this one covers the time in which
    // the queued input acts; neither of the possible runs should show a box.
    components::SetMessageBoxObserver(
        [](QMessageBox& box) { QFAIL(qPrintable("unexpected box: " + box.text())); });
    // Runs the event loop until the queued input has been handled and the board matches, or fails
    // when the time is up.
    QTRY_COMPARE(BoardOf(game), boardAfter);
    components::SetMessageBoxObserver(nullptr);
    QCOMPARE(BlocksOf(game), blocksAfter);
    QCOMPARE(Latin1(form.CurrentPick()), pickAfter);
    // Holds with any input: the twelve blocks are shared out between the list and the board, none
    // lost and none doubled.
    QCOMPARE(AllBlocksOf(game), ShippedBlocks);
    QCOMPARE(CursorName(), QStringLiteral("normal"));
}

void TestFinder::runNestedInARunLeavesTheOuterRunsListsAlone()
{
    // An event that is not held (here a click sent straight to the button) can still start
    // a run inside a run; each run must keep to the lists it made.
    testing::GameWindow game;
    QStringList nestedMessages;
    const Press seen = PressFinder(game, How::Mouse, [&] {
        // The click goes straight to the button's event handling and not through the window
        // system's queue, so it starts the second run while the first is still under way.
        const Press nested = PressFinder(game, How::Mouse);
        nestedMessages = nested.messages;
    });
    QCOMPARE(seen.cursorInRun, QStringLiteral("hourglass"));
    QCOMPARE(nestedMessages, QStringList());
    QCOMPARE(seen.messages, QStringList());
    // Each run placed one word, as two presses in a row would have done, and the list lacks
    // exactly the four blocks used.
    QCOMPARE(BoardOf(game), Board({ { 1, "SCOUNDREL" }, { 4, "SNAKEBITE" } }));
    QCOMPARE(BlocksOf(game), Without(ShippedBlocks, { "KEB", "SNA", "SCO", "UND" }));
    QCOMPARE(AllBlocksOf(game), ShippedBlocks);
    QCOMPARE(seen.cursorAfter, QStringLiteral("normal"));

    // Play goes on as usual afterwards.
    for (int press = 3; press < 6; ++press)
        QCOMPARE(PressFinder(game).messages, QStringList());
    QCOMPARE(PressFinder(game).messages, QStringList { "Solution found!" });
    QCOMPARE(BoardOf(game), SolvedBoard);
}

void TestFinder::pickThatTheRunUsedIsDropped_data()
{
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("pickAfterRun");
    QTest::addColumn<QString>("row0AfterClick");
    QTest::addColumn<QStringList>("blocksAfterClick");
    // The run places SNA in row 4, so it can no longer be the pick, and a click on row 0 finds
    // nothing to place there.
    QTest::newRow("a pick that the run used")
        << "SNA" << NoBlock << "      LOW" << Without(ShippedBlocks, { "KEB", "SNA" });
    // The run needs only KEB and SNA, so "AFT" is still the pick afterwards and the click places
    // it in row 0.
    QTest::newRow("a pick that the run did not use")
        << "AFT"
        << "AFT"
        << "AFT   LOW" << Without(ShippedBlocks, { "KEB", "SNA", "AFT" });
}

void TestFinder::pickThatTheRunUsedIsDropped()
{
    QFETCH(QString, pick);
    QFETCH(QString, pickAfterRun);
    QFETCH(QString, row0AfterClick);
    QFETCH(QStringList, blocksAfterClick);

    testing::GameWindow game;
    PickBlock(game, pick);
    QCOMPARE(PressFinder(game).messages, QStringList());
    QCOMPARE(game.BoardRow(4), std::string("SNAKEBITE"));
    QCOMPARE(Latin1(game.Form().CurrentPick()), pickAfterRun);

    // A pick kept by mistake would be placed here a second time, while its block is already part
    // of "SNAKEBITE"; the comparison of all blocks at the end would show the double.
    game.ClickCell(0, 0);
    QCOMPARE(Latin1(game.BoardRow(0)), row0AfterClick);
    QCOMPARE(BlocksOf(game), blocksAfterClick);
    QCOMPARE(AllBlocksOf(game), ShippedBlocks);
}

QTEST_MAIN(TestFinder)
#include "tst_finder.moc"
