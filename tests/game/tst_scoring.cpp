// Scoring after a board click: the three result lines for each kind of row, and the
// congratulation for a solved board.
#include "gamewindow.h"
#include "messageboxes.h"
#include "printing.h"

#include <QTest>

using testing::GameWindow;

using Board = testing::BoardText;
// Lets a Board travel inside a QVariant, which is how addColumn<Board>() stores a cell and QFETCH
// gets it back.
Q_DECLARE_METATYPE(Board)

class TestScoring : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds this slot by its _data ending and calls it before the test of the same name,
    // which then runs once for each row added here.
    void resultsOfAnEndingClick_data();
    void resultsOfAnEndingClick();
    void solvedBoardIsCongratulatedAtEveryClick();
};

void TestScoring::resultsOfAnEndingClick_data()
{
    // The clicked column is 6, 7 or 8 in all rows, so the click lands on an ending. The three
    // counts add up to the six board rows.
    QTest::addColumn<Board>("board");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("valid");
    QTest::addColumn<int>("invalid");
    QTest::addColumn<int>("partial");

    QTest::newRow("the starting board") << testing::StartingBoard << 6 << 0 << 0 << 0 << 6;
    QTest::newRow("left slots only")
        << Board { "AFT   LOW", "SCO   REL", "DEM   IFY", "ARC   EMY", "SNA   ITE", "BET   HAL" }
        << 7 << 2 << 0 << 0 << 6;
    QTest::newRow("middle slots only")
        << Board { "   ERGLOW", "   UNDREL", "   YSTIFY", "   HENEMY", "   KEBITE", "   ROTHAL" }
        << 8 << 5 << 0 << 0 << 6;
    QTest::newRow("an invalid row")
        << Board { "ARCERGLOW", "      REL", "      IFY", "      EMY", "      ITE", "      HAL" }
        << 6 << 3 << 0 << 1 << 5;
    QTest::newRow("one right word")
        << Board { "      LOW", "      REL", "      IFY", "      EMY", "SNAKEBITE", "      HAL" }
        << 7 << 4 << 1 << 0 << 5;
    // ERGAFTLOW has the right blocks in the wrong order. Its nine cells all hold capitals, so it
    // counts as invalid and not as partial.
    QTest::newRow("five right, one swapped")
        << Board { "ERGAFTLOW", "SCOUNDREL", "DEMYSTIFY", "ARCHENEMY", "SNAKEBITE", "BETROTHAL" }
        << 8 << 0 << 5 << 1 << 0;
    QTest::newRow("words in the wrong rows")
        << Board { "AFTERGREL", "SCOUNDLOW", "DEMYSTEMY", "ARCHENIFY", "SNAKEBHAL", "BETROTITE" }
        << 6 << 1 << 0 << 6 << 0;
    // Three full rows contain a lower-case letter and count as partial; the three answers in
    // capitals stay valid, giving 3, 0, 3.
    QTest::newRow("lower-case letters")
        << Board { "afterglow", "SCOUNDREL", "DEMYsTIFY", "ARCHENEMY", "SNAKEBITE", "BETROTHAl" }
        << 7 << 1 << 3 << 0 << 3;
    QTest::newRow("letters beyond ASCII") << Board { "AFT\xc9RGLOW", "SCOUNDRE\xcc", "DEMYSTIFY",
                                                     "\xc1RCHENEMY", "SNAKEBITE",    "BETROTHAL" }
                                          << 8 << 2 << 3 << 0 << 3;
    // In ASCII '@' comes just before 'A' and '[' just after 'Z', so a range check that is off by
    // one would let them through. Five rows turn partial and BETROTHAL alone is valid.
    QTest::newRow("neighbours of the capitals")
        << Board { "AFT@RGLOW", "SCOUND[EL", "DEMYST1FY", "ARCHEN`MY", "SNAKE{ITE", "BETROTHAL" }
        << 6 << 4 << 1 << 0 << 5;
}

void TestScoring::resultsOfAnEndingClick()
{
    QFETCH(Board, board);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, valid);
    QFETCH(int, invalid);
    QFETCH(int, partial);
    testing::MessageBoxes boxes;
    GameWindow game;
    game.SetBoard(board);
    const Board before = game.Board();
    const std::vector<std::string> blocks = game.BlockList();

    game.ClickCell(col, row);

    // Clicking an ending scores the board but moves nothing: no block goes back to the list and no
    // pick appears.
    QCOMPARE(game.Board(), before);
    QCOMPARE(game.BlockList(), blocks);
    QCOMPARE(game.Form().CurrentPick(), testing::NoBlock);
    QCOMPARE(game.Memo2Lines(),
             testing::ResultsPanel(testing::ResultLines(valid, invalid, partial)));
    QCOMPARE(boxes.Texts(), QStringList());
}

void TestScoring::solvedBoardIsCongratulatedAtEveryClick()
{
    testing::MessageBoxes boxes;
    GameWindow game;
    game.SetBoard(testing::SolvedBoard);
    game.ClickCell(8, 0);
    QCOMPARE(game.Memo2Lines(), testing::ResultsPanel(testing::ResultLines(6, 0, 0)));
    QCOMPARE(boxes.Shown().size(), std::size_t(1));
    const testing::ShownBox& box = boxes.Shown().front();
    QCOMPARE(box.text, QStringLiteral("Congratulations!\nYou solved it!"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList { QStringLiteral("OK") });

    // A second click on the unchanged board, at another ending, must bring the box again, so the
    // congratulation can't depend on a "told already" flag.
    game.ClickCell(6, 3);
    QCOMPARE(boxes.Texts(),
             (QStringList { QStringLiteral("Congratulations!\nYou solved it!"),
                            QStringLiteral("Congratulations!\nYou solved it!") }));
    QCOMPARE(game.Board(), testing::SolvedBoard);
}

QTEST_MAIN(TestScoring)
#include "tst_scoring.moc"
