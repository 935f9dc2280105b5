// The block list's order without a memo: where a returned block goes, on an in-memory list.
#include "printing.h"
#include "returnorder.h"
#include "rules/blocklist.h"

#include <QTest>

using namespace rules;

using Lines = std::vector<std::string>;
// Q_DECLARE_METATYPE has to stand outside every namespace. It lets a data row carry a whole list
// of lines in one column.
Q_DECLARE_METATYPE(Lines)

namespace {

// Lines as a memo would hold them: instructions, then the block list from line first on.
components::TStringList ListOf(const Lines& instructions, const Lines& blocks)
{
    components::TStringList lines;
    for (const Lines* part : { &instructions, &blocks }) {
        for (const std::string& line : *part)
            lines.Add(line);
    }
    return lines;
}

} // namespace

class TestBlockOrder : public QObject {
    Q_OBJECT

private slots:
    void placeOfAReturnedBlock_data();
    void placeOfAReturnedBlock();
    void readsOutsideTheLinesGiveNothing();
};

void TestBlockOrder::placeOfAReturnedBlock_data()
{
    QTest::addColumn<Lines>("instructions");
    QTest::addColumn<Lines>("blocks");
    QTest::addColumn<std::string>("block");
    QTest::addColumn<int>("place");
    const Lines fifteen(15, "instructions");
    for (const testing::ReturnCase& c : testing::ReturnCases())
        QTest::newRow(c.name) << fifteen << c.list << c.block << 15 + c.place;
    QTest::newRow("no lines at all") << Lines {} << Lines {} << std::string("DEM") << 0;
    QTest::newRow("instructions above are not read")
        << Lines { "ZZZ", "---" } << Lines { "AFT", "BET", "SCO" } << std::string("BET") << 3;
}

void TestBlockOrder::placeOfAReturnedBlock()
{
    QFETCH(Lines, instructions);
    QFETCH(Lines, blocks);
    QFETCH(std::string, block);
    QFETCH(int, place);
    const components::TStringList lines = ListOf(instructions, blocks);
    QCOMPARE(OrderedPlace(block, lines, int(instructions.size())), place);
}

void TestBlockOrder::readsOutsideTheLinesGiveNothing()
{
    // Two lines make 0 and 1 the only valid indexes. The reads at 2 and -1 are the nearest ones
    // outside, past the end and before the start.
    const components::TStringList lines = ListOf({}, { "AFT", "BET" });
    QCOMPARE(LineOrEmpty(lines, 0), std::string("AFT"));
    QCOMPARE(LineOrEmpty(lines, 1), std::string("BET"));
    QCOMPARE(LineOrEmpty(lines, 2), std::string());
    QCOMPARE(LineOrEmpty(lines, -1), std::string());
}

QTEST_GUILESS_MAIN(TestBlockOrder)
#include "tst_blockorder.moc"
