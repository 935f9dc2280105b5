// The finder's search without a window: which pair of blocks completes which row.
#include "printing.h"
#include "puzzle.h"
#include "rules/wordsearch.h"

#include <QTest>

using components::TStringList;
using rules::CompletingPair;
using rules::FindCompletingPair;
using testing::Latin1;

namespace {

TStringList List(const QStringList& entries, bool sorted)
{
    TStringList list;
    // Blocks and words are passed sorted, so the expected outer and inner are positions in sorted
    // order. Board rows are passed unsorted, because there an entry's position is its row number.
    list.SetSorted(sorted);
    for (const QString& entry : entries)
        list.Add(entry.toStdString());
    return list;
}

const QStringList ShippedBlocks = Latin1(testing::ShippedBlocks);
const QStringList StartingBoard = Latin1(testing::StartingBoard);
const QStringList AnswerWords = Latin1(testing::SolvedBoard);

} // namespace

class TestWordSearch : public QObject {
    Q_OBJECT

private slots:
    void firstCompletingPair_data();
    void firstCompletingPair();
    void noPairCompletesARow_data();
    void noPairCompletesARow();
};

void TestWordSearch::firstCompletingPair_data()
{
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("word");
    // The outer block fills the left slot and the inner one the middle: block 9 is SNA and block 6
    // is KEB, which with the ending ITE of row 4 make SNAKEBITE.
    QTest::newRow("the starting position")
        << ShippedBlocks << StartingBoard << 9 << 6 << 4 << "SNAKEBITE";
    // AFT and ERG (0 and 1) would complete row 0, but SCO and UND (2 and 3) complete row 1. The
    // pair with the higher outer index is the one returned.
    QTest::newRow("of two pairs, the later outer block")
        << QStringList { "AFT", "ERG", "SCO", "UND" } << StartingBoard << 2 << 3 << 1
        << "SCOUNDREL";
    // SNA sorts to 1 and KEB to 0. Rows 1 and 2 both end in ITE, and row 1 is expected.
    QTest::newRow("of two rows with one ending, the upper")
        << QStringList { "KEB", "SNA" } << QStringList { "      LOW", "      ITE", "      ITE" }
        << 1 << 0 << 1 << "SNAKEBITE";
    QTest::newRow("a row whose left slot holds a block is passed over")
        << QStringList { "KEB", "SNA" } << QStringList { "SNAKEBITE", "      ITE" } << 1 << 0 << 1
        << "SNAKEBITE";
    // The lookup ignores letter case, but the word returned is put together from the blocks and
    // the ending as they stand, not copied from the word list.
    QTest::newRow("a lower-case block makes a word of another case")
        << QStringList { "KEB", "sna" } << StartingBoard << 1 << 0 << 4 << "snaKEBITE";
}

void TestWordSearch::firstCompletingPair()
{
    QFETCH(QStringList, blocks);
    QFETCH(QStringList, rows);
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, row);
    QFETCH(QString, word);
    const std::optional<CompletingPair> pair
        = FindCompletingPair(List(blocks, true), List(rows, false), List(AnswerWords, true));
    // QVERIFY leaves the function when there is no pair, so the lines below never read an empty
    // optional.
    QVERIFY(pair);
    QCOMPARE(pair->outer, outer);
    QCOMPARE(pair->inner, inner);
    QCOMPARE(pair->row, row);
    QCOMPARE(pair->word, word.toStdString());
}

void TestWordSearch::noPairCompletesARow_data()
{
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("no blocks") << QStringList {} << StartingBoard;
    QTest::newRow("a block is never paired with itself")
        << QStringList { "BER" } << QStringList { "      BER" };
    // A single X is enough to make the left slot count as taken, so the second row is passed over
    // although SNA and KEB would complete its ending.
    QTest::newRow("no row has an empty left slot")
        << ShippedBlocks << QStringList { "X     LOW", "X     ITE" };
    QTest::newRow("blocks that complete nothing")
        << QStringList { "ARC", "DEM", "SNA" } << StartingBoard;
    // The ending has two letters, so the pair gives SNAKEBIT, which is no word.
    QTest::newRow("a row too short for any word")
        << QStringList { "KEB", "SNA" } << QStringList { "      IT" };
}

void TestWordSearch::noPairCompletesARow()
{
    QFETCH(QStringList, blocks);
    QFETCH(QStringList, rows);
    // BERBERBER is added so that BER used twice would complete the row ending in BER. Without it
    // that case would find nothing even if a block could be paired with itself.
    const TStringList words = List(AnswerWords + QStringList { "BERBERBER" }, true);
    QCOMPARE(FindCompletingPair(List(blocks, true), List(rows, false), words), std::nullopt);
}

QTEST_GUILESS_MAIN(TestWordSearch)
#include "tst_wordsearch.moc"
