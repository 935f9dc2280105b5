// Board setup at the first activation: the board, the start of the block list, the word list
// and the pick, with the results panel left alone.
#include "gamewindow.h"
#include "messageboxes.h"
#include "printing.h"

#include <QPointer>
#include <QTest>
#include <optional>

using testing::GameWindow;

using testing::LayoutResults;
using testing::StartingBoard;

namespace {

std::array<std::string, 6> BoardOf(const TForm1& form)
{
    std::array<std::string, 6> rows;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 9; ++col)
            rows[std::size_t(row)] += form.StringGrid1->Cells(col, row);
    }
    return rows;
}

// Notes what the board held when it was first painted; with withholdActivation, keeps the
// desktop's activation from the window, as a window manager that prevents focus stealing does.
class FirstSight : public QObject {
public:
    FirstSight(TForm1& watchedForm, bool withholdActivation)
        : form(&watchedForm)
        , withhold(withholdActivation)
    {
        qApp->installEventFilter(this);
    }
    ~FirstSight() override { qApp->removeEventFilter(this); }
    std::optional<std::array<std::string, 6>> firstPainted;
    int withheld = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!form)
            return false;
        if (watched == form->StringGrid1->viewport() && event->type() == QEvent::Paint
            && !firstPainted)
            firstPainted = BoardOf(*form);
        if (withhold && watched == form && event->type() == QEvent::WindowActivate) {
            ++withheld;
            return true;
        }
        return false;
    }

private:
    QPointer<TForm1> form;
    bool withhold;
};

} // namespace

class TestSetup : public QObject {
    Q_OBJECT

private slots:
    void boardAfterSetup();
    void setUpWhenShown_data();
    void setUpWhenShown();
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

void TestSetup::setUpWhenShown_data()
{
    QTest::addColumn<bool>("activationComes");
    QTest::newRow("shown and activated") << true;
    QTest::newRow("shown, never activated") << false;
}

void TestSetup::setUpWhenShown()
{
    QFETCH(bool, activationComes);
    testing::MessageBoxes boxes;
    TForm1 form;
    FirstSight sight(form, !activationComes);
    form.show();
    QCOMPARE(BoardOf(form), StartingBoard);
    QVERIFY(!sight.firstPainted);

    form.activateWindow();
    if (activationComes)
        QVERIFY(QTest::qWaitForWindowActive(&form));
    else
        QVERIFY(QTest::qWaitFor([&] { return sight.withheld > 0; }));
    QVERIFY(QTest::qWaitFor([&] { return sight.firstPainted.has_value(); }));
    QCOMPARE(*sight.firstPainted, StartingBoard);

    // The finder works on the board that the player saw, active window or not.
    QTest::mouseClick(form.SearchBtn, Qt::LeftButton);
    QCOMPARE(BoardOf(form)[4], std::string("SNAKEBITE"));
    QCOMPARE(form.Memo2->Lines().Strings(2), std::string("1 valid words"));
    QCOMPARE(boxes.Texts(), QStringList());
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
