// Board setup at the first activation: the board, the start of the block list, the word list
// and the pick, with the results panel left alone.
#include "activation.h"
#include "gamewindow.h"
#include "messageboxes.h"
#include "printing.h"

#include <QPointer>
#include <QTest>
#include <optional>

using testing::GameWindow;

using testing::LayoutResults;
using testing::NoBlock;
using testing::ResultLines;
using testing::SolvedBoard;
using testing::StartingBoard;
using testing::WithRow;

namespace {

// Joins the one-character cells of each row into a string, reading the grid directly so that it
// also serves a bare TForm1 without a GameWindow. A blank cell has to hold a space: the first row
// then reads "      LOW", while empty cells would shrink it to "LOW".
testing::BoardText BoardOf(const TForm1& form)
{
    testing::BoardText rows;
    for (int row = 0; row < rules::BoardRows; ++row) {
        for (int col = 0; col < rules::BoardCols; ++col)
            rows[std::size_t(row)] += form.StringGrid1->Cells(col, row);
    }
    return rows;
}

// Notes what the board held when it was first painted.
class FirstSight : public QObject {
public:
    // Filtering on the application shows this object the events of every widget, so it must exist
    // before the form is shown to catch the first paint.
    explicit FirstSight(TForm1& watchedForm)
        : form(&watchedForm)
    {
        qApp->installEventFilter(this);
    }
    ~FirstSight() override { qApp->removeEventFilter(this); }
    std::optional<testing::BoardText> firstPainted;

protected:
    // A filter runs before the widget handles the event, so the board noted here is the one that
    // this paint is about to draw. Later paints leave the note alone, and returning false lets the
    // event go on to its widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (form && watched == form->StringGrid1->viewport() && event->type() == QEvent::Paint
            && !firstPainted)
            firstPainted = BoardOf(*form);
        return false;
    }

private:
    // Becomes null once the form is destroyed, which the filter checks before reaching for the
    // grid.
    QPointer<TForm1> form;
};

} // namespace

// A GameWindow arrives with setup already done, so most tests change something and call
// FormActivate(nullptr) to run setup again, then look at what was reset and what was kept.
// setUpWhenShown uses a bare form instead, to watch the moment of showing itself.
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
    for (int row = 0; row < rules::BoardRows; ++row) {
        for (int col = 0; col < rules::BoardCols; ++col)
            QCOMPARE(form.StringGrid1->Cells(col, row).size(), std::size_t(1));
    }
    QCOMPARE(game.Board(), StartingBoard);
    QCOMPARE(form.BlockListStart(), testing::BlockListStart);
    QCOMPARE(game.BlockList(), testing::ShippedBlocks);
}

void TestSetup::setUpWhenShown_data()
{
    QTest::addColumn<bool>("activationComes");
    QTest::newRow("shown and activated") << true;
    QTest::newRow("shown, never activated") << false;
}

// The board must be ready as soon as show() returns and before anything is painted; painting waits
// for the event loop, which first runs in the waits further down.
void TestSetup::setUpWhenShown()
{
    QFETCH(bool, activationComes);
    testing::MessageBoxes boxes;
    TForm1 form;
    FirstSight sight(form);
    std::optional<testing::ActivationWithheld> withholding;
    // Has to be in place before show(), or an activation could slip through first.
    if (!activationComes)
        withholding.emplace(form);
    form.show();
    QCOMPARE(BoardOf(form), StartingBoard);
    QVERIFY(!sight.firstPainted);

    form.activateWindow();
    // A withheld activation cannot be awaited as an active window, so that case waits until at
    // least one has really been held back.
    if (activationComes)
        QVERIFY(QTest::qWaitForWindowActive(&form));
    else
        QVERIFY(QTest::qWaitFor([&] { return withholding->Withheld() > 0; }));
    QVERIFY(QTest::qWaitFor([&] { return sight.firstPainted.has_value(); }));
    QCOMPARE(*sight.firstPainted, StartingBoard);

    // The finder works on the board that the player saw, active window or not.
    QTest::mouseClick(form.SearchBtn, Qt::LeftButton);
    QCOMPARE(BoardOf(form), WithRow(StartingBoard, 4, SolvedBoard[4]));
    const components::TStrings& panel = form.Memo2->Lines();
    QCOMPARE((std::vector<std::string> { panel.Strings(2), panel.Strings(3), panel.Strings(4) }),
             ResultLines(1, 0, 5));
    QCOMPARE(boxes.Texts(), QStringList());
}

// "xyz12?" fills the six cells left of the fixed ending REL with characters that no block has, and
// setup must still blank them.
void TestSetup::setupBlanksAPlayedBoard()
{
    GameWindow game;
    game.SetBoard(WithRow(SolvedBoard, 1, "xyz12?REL"));
    game.Form().FormActivate(nullptr);
    QCOMPARE(game.Board(), StartingBoard);
}

// The start is the index after the first separator, or the line count if there is none. In the
// first row "---" at index 1 does not qualify but "-----" at index 3 does, giving 4; "----x"
// qualifies as well. A line must begin with its hyphens, so " -----" and "--x--" are passed over
// and the four lines give 4.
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
    game.SetBoard(SolvedBoard);
    game.ClickCell(8, 0);
    QCOMPARE(game.ResultLines(), ResultLines(6, 0, 0));
    QCOMPARE(boxes.Texts().size(), 1);

    // Setup may run again without the word list growing or losing its order.
    game.Form().FormActivate(nullptr);
    // Every cell of the last row is filled but "ERGAFTLOW" is no answer, so the counts move from
    // 6, 0, 0 to 5, 1, 0.
    game.SetBoard(WithRow(SolvedBoard, 5, "ERGAFTLOW"));
    game.ClickCell(8, 5);
    QCOMPARE(game.ResultLines(), ResultLines(5, 1, 0));

    // From the start, the finder meets "SNAKEBITE" first.
    GameWindow fresh;
    QTest::mouseClick(fresh.Form().SearchBtn, Qt::LeftButton);
    QCOMPARE(fresh.BoardRow(4), std::string("SNAKEBITE"));
}

void TestSetup::nothingPickedAfterSetup()
{
    GameWindow game;
    QCOMPARE(game.Form().CurrentPick(), NoBlock);
    game.ClickMemoLine(testing::BlockLine("ARC"));
    QCOMPARE(game.Form().CurrentPick(), std::string("ARC"));
    game.Form().FormActivate(nullptr);
    QCOMPARE(game.Form().CurrentPick(), NoBlock);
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
