// Board setup at the first activation: the board, the start of the block list, the word list
// and the pick, with the results panel left alone.
#include "gamewindow.h"
#include "messageboxes.h"
#include "printing.h"

#include <QTest>

using testing::GameWindow;

using testing::LayoutResults;
using testing::StartingBoard;

class TestSetup : public QObject {
    Q_OBJECT

private slots:
    void boardAfterSetup();
    void setupBlanksAPlayedBoard();
    void blockListStart_data();
    void blockListStart();
    void wordListFindsTheAnswers();
    void nothingPickedAfterSetup();
    void resultsPanelUntouched();
};

void TestSetup::boardAfterSetup()
{
    GameWindow game;
    TForm1& form = game.Form();
    for (int col = 0; col < 6; ++col)
        QCOMPARE(form.StringGrid1->Cells(col, 0), std::string(" "));
    QCOMPARE(form.StringGrid1->Cells(6, 0), std::string("L"));
    QCOMPARE(form.StringGrid1->Cells(7, 0), std::string("O"));
    QCOMPARE(form.StringGrid1->Cells(8, 0), std::string("W"));
    QCOMPARE(form.StringGrid1->Cells(6, 5), std::string("H"));
    QCOMPARE(form.StringGrid1->Cells(7, 5), std::string("A"));
    QCOMPARE(form.StringGrid1->Cells(8, 5), std::string("L"));
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 9; ++col)
            QCOMPARE(form.StringGrid1->Cells(col, row).size(), std::size_t(1));
    }
    QCOMPARE(game.Board(), StartingBoard);
    QCOMPARE(form.BlockListStart(), 15);
    QCOMPARE(game.BlockList(),
             (std::vector<std::string> { "AFT", "ARC", "BET", "DEM", "ERG", "HEN", "KEB", "ROT",
                                         "SCO", "SNA", "UND", "YST" }));
}

void TestSetup::setupBlanksAPlayedBoard()
{
    GameWindow game;
    game.SetBoard({ "AFTERGLOW", "xyz12?REL", "DEMYSTIFY", "ARCHENEMY", "SNAKEBITE", "BETROTHAL" });
    game.Form().FormActivate(nullptr);
    QCOMPARE(game.Board(), StartingBoard);
}

void TestSetup::blockListStart_data()
{
    QTest::addColumn<std::vector<std::string>>("lines");
    QTest::addColumn<int>("start");
    QTest::newRow("three hyphens passed over")
        << std::vector<std::string> { "Blocks:", "---", "AFT", "-----", "ARC" } << 4;
    QTest::newRow("a later line beginning with three hyphens")
        << std::vector<std::string> { "---", "----x", "AFT" } << 2;
    QTest::newRow("four hyphens and nothing after")
        << std::vector<std::string> { "Blocks:", "----" } << 2;
    QTest::newRow("the first of two qualifying lines")
        << std::vector<std::string> { "-----", "AFT", "-----", "ARC" } << 1;
    QTest::newRow("hyphens after a space do not count")
        << std::vector<std::string> { " -----", "--x--", "AFT", "ARC" } << 4;
    QTest::newRow("two hyphens and a long line") << std::vector<std::string> { "--", "-- --" } << 2;
    QTest::newRow("no separator gives the line count")
        << std::vector<std::string> { "Blocks:", "", "AFT", "ARC", "BET" } << 5;
    QTest::newRow("an empty memo") << std::vector<std::string> {} << 0;
}

void TestSetup::blockListStart()
{
    QFETCH(std::vector<std::string>, lines);
    QFETCH(int, start);
    GameWindow game;
    game.SetMemo1(lines);
    game.Form().FormActivate(nullptr);
    QCOMPARE(game.Form().BlockListStart(), start);
    QCOMPARE(game.Memo1Lines(), lines);
}

void TestSetup::wordListFindsTheAnswers()
{
    testing::MessageBoxes boxes;
    GameWindow game;
    // Each answer word in its own row, found by the word list's search.
    game.SetBoard({ "AFTERGLOW", "SCOUNDREL", "DEMYSTIFY", "ARCHENEMY", "SNAKEBITE", "BETROTHAL" });
    game.ClickCell(8, 0);
    QCOMPARE(game.Memo2Lines()[2], std::string("6 valid words"));
    QCOMPARE(boxes.Texts().size(), 1);

    // Setup may run again without the word list growing or losing its order.
    game.Form().FormActivate(nullptr);
    game.SetBoard({ "AFTERGLOW", "SCOUNDREL", "DEMYSTIFY", "ARCHENEMY", "SNAKEBITE", "ERGAFTLOW" });
    game.ClickCell(8, 5);
    QCOMPARE(game.Memo2Lines()[2], std::string("5 valid words"));
    QCOMPARE(game.Memo2Lines()[3], std::string("1 invalid words"));

    // From the start, the finder meets "SNAKEBITE" first.
    GameWindow fresh;
    QTest::mouseClick(fresh.Form().SearchBtn, Qt::LeftButton);
    QCOMPARE(fresh.BoardRow(4), std::string("SNAKEBITE"));
}

void TestSetup::nothingPickedAfterSetup()
{
    GameWindow game;
    QCOMPARE(game.Form().CurrentPick(), std::string("   "));
    game.ClickMemoLine(16);
    QCOMPARE(game.Form().CurrentPick(), std::string("ARC"));
    game.Form().FormActivate(nullptr);
    QCOMPARE(game.Form().CurrentPick(), std::string("   "));
}

void TestSetup::resultsPanelUntouched()
{
    GameWindow game;
    QCOMPARE(game.Memo2Lines(), LayoutResults);
    game.Form().Memo2->Lines().SetStrings(2, "typed by the player");
    game.Form().FormActivate(nullptr);
    QCOMPARE(game.Memo2Lines()[2], std::string("typed by the player"));
}

QTEST_MAIN(TestSetup)
#include "tst_setup.moc"
