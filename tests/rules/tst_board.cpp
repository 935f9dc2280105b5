// The board's rules without a window: the slot of a column, a filled cell and a row's class.
#include "printing.h"
#include "puzzle.h"
#include "rules/board.h"

#include <QTest>
#include <vector>

using namespace rules;

// Lets a data row carry the expected RowClass and QFETCH read it back by that type.
Q_DECLARE_METATYPE(rules::RowClass)

namespace {

components::TStringList AnswerWords()
{
    components::TStringList words;
    // Sorting is switched on while the list is still empty, so no word is ever added to it as an
    // unsorted list, whatever order the board's rows come in.
    words.SetSorted(true);
    for (const std::string& word : testing::SolvedBoard)
        words.Add(word);
    return words;
}

// The nine one-character cells of a row string.
std::vector<std::string> Cells(const QByteArray& row)
{
    // One byte makes one cell, so a Latin-1 letter such as \xD6 stays a single cell. The number of
    // cells follows the row's length and is not checked here.
    std::vector<std::string> cells;
    for (const char c : row)
        cells.emplace_back(1, c);
    return cells;
}

} // namespace

class TestBoard : public QObject {
    Q_OBJECT

private slots:
    void slotOfAColumn_data();
    void slotOfAColumn();
    void filledCells_data();
    void filledCells();
    void classOfARow_data();
    void classOfARow();
    void rowIsReadUpToItsFirstUnfilledCell();
    void fullRowWithoutWordsIsInvalid();
};

void TestBoard::slotOfAColumn_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("slot");
    QTest::addColumn<int>("start");
    // Columns 0 to 2 are the left slot, 3 to 5 the middle one, 6 to 8 the ending, which is no
    // slot (its start, -1, is not read).
    QTest::newRow("column 0") << 0 << true << 0;
    QTest::newRow("column 1") << 1 << true << 0;
    QTest::newRow("column 2") << 2 << true << 0;
    QTest::newRow("column 3") << 3 << true << 3;
    QTest::newRow("column 4") << 4 << true << 3;
    QTest::newRow("column 5") << 5 << true << 3;
    QTest::newRow("column 6") << 6 << false << -1;
    QTest::newRow("column 7") << 7 << false << -1;
    QTest::newRow("column 8") << 8 << false << -1;
}

void TestBoard::slotOfAColumn()
{
    QFETCH(int, col);
    QFETCH(bool, slot);
    QFETCH(int, start);
    QCOMPARE(IsSlotColumn(col), slot);
    // The start is compared for slot columns alone. For columns 6 to 8 SlotStart is not called, so
    // the test demands no particular answer from it there.
    if (slot)
        QCOMPARE(SlotStart(col), start);
}

void TestBoard::filledCells_data()
{
    // Cells travel as raw bytes, so that \xC9 reaches IsFilledCell as one character and not as a
    // two-byte UTF-8 sequence.
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<bool>("filled");
    QTest::newRow("A") << QByteArray("A") << true;
    QTest::newRow("Z") << QByteArray("Z") << true;
    QTest::newRow("a space") << QByteArray(" ") << false;
    QTest::newRow("lower case") << QByteArray("a") << false;
    // '@' and '[' are the neighbours of 'A' and 'Z' in ASCII (0x40 and 0x5B), so these two rows
    // pin both ends of the accepted range.
    QTest::newRow("before A") << QByteArray("@") << false;
    QTest::newRow("after Z") << QByteArray("[") << false;
    QTest::newRow("a digit") << QByteArray("7") << false;
    // A capital letter in Latin-1, but outside A to Z, so it does not fill a cell.
    QTest::newRow("a Latin-1 capital") << QByteArray("\xC9") << false;
    // An empty cell has no first character to look at and must still get the answer false.
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("the first character decides") << QByteArray("A ") << true;
}

void TestBoard::filledCells()
{
    QFETCH(QByteArray, cell);
    QFETCH(bool, filled);
    QCOMPARE(IsFilledCell(testing::Bytes(cell)), filled);
}

void TestBoard::classOfARow_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<RowClass>("expected");
    QTest::newRow("as set up") << QByteArray("      LOW") << RowClass::Partial;
    QTest::newRow("left slot only") << QByteArray("AFT   LOW") << RowClass::Partial;
    QTest::newRow("middle slot only") << QByteArray("   ERGLOW") << RowClass::Partial;
    QTest::newRow("an answer word") << QByteArray("AFTERGLOW") << RowClass::Valid;
    // ClassOfRow is given no row number, so a full row is Valid when it spells any word of the
    // list, even one that belongs to another row.
    QTest::newRow("another row's word") << QByteArray("SNAKEBITE") << RowClass::Valid;
    QTest::newRow("blocks that make no word") << QByteArray("ARCERGLOW") << RowClass::Invalid;
    // All nine cells are filled, so the row is not Partial; ERGAFTLOW is just not in the list. The
    // order of the two blocks matters.
    QTest::newRow("slots swapped") << QByteArray("ERGAFTLOW") << RowClass::Invalid;
    // The lower-case letter does not count as a filled cell, so the row is Partial although its
    // letters spell an answer. The same holds for the last cell of the next case.
    QTest::newRow("a lower-case letter") << QByteArray("aFTERGLOW") << RowClass::Partial;
    QTest::newRow("a Latin-1 letter at the end") << QByteArray("AFTERGLO\xD6") << RowClass::Partial;
}

void TestBoard::classOfARow()
{
    QFETCH(QByteArray, row);
    QFETCH(RowClass, expected);
    const components::TStringList words = AnswerWords();
    const std::vector<std::string> cells = Cells(row);
    // at() throws on a column outside the row, so a read too far fails the test instead of passing
    // unnoticed.
    const auto cellAt = [&cells](int col) { return cells.at(static_cast<std::size_t>(col)); };
    QCOMPARE(ClassOfRow(cellAt, &words), expected);
}

void TestBoard::rowIsReadUpToItsFirstUnfilledCell()
{
    const components::TStringList words = AnswerWords();
    const std::vector<std::string> cells = Cells("AFT ERGLOW");
    std::vector<int> read;
    const auto cellAt = [&](int col) {
        // Every column asked for is noted in order. Column 3 holds the space, so the expected list
        // is 0 to 3: the unfilled cell itself is read, and nothing to its right.
        read.push_back(col);
        return cells.at(static_cast<std::size_t>(col));
    };
    QCOMPARE(ClassOfRow(cellAt, &words), RowClass::Partial);
    QCOMPARE(read, (std::vector<int> { 0, 1, 2, 3 }));
}

void TestBoard::fullRowWithoutWordsIsInvalid()
{
    const std::vector<std::string> cells = Cells("AFTERGLOW");
    const auto cellAt = [&cells](int col) { return cells.at(static_cast<std::size_t>(col)); };
    // AFTERGLOW would be Valid with the answer words. A null list means that no word can match, so
    // the full row is Invalid and the pointer must not be followed.
    QCOMPARE(ClassOfRow(cellAt, nullptr), RowClass::Invalid);
}

QTEST_GUILESS_MAIN(TestBoard)
#include "tst_board.moc"
