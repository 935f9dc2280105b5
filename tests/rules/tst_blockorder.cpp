// The block list's order without a memo: where a returned block goes, on an in-memory list.
#include "printing.h"
#include "rules/blocklist.h"

#include <QTest>

using namespace rules;

namespace {

// Lines as a memo would hold them: instructions, then the block list from line first on.
components::TStringList Lines(const QStringList& instructions, const QStringList& blocks)
{
    components::TStringList lines;
    for (const QString& line : instructions + blocks)
        lines.Add(line.toStdString());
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
    QTest::addColumn<QStringList>("instructions");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("place");
    const QStringList fifteen(15, QStringLiteral("instructions"));
    const QStringList three { "AFT", "BET", "SCO" };
    QTest::newRow("between two lines") << fifteen << three << "DEM" << 17;
    QTest::newRow("past the last line") << fifteen << three << "YST" << 18;
    QTest::newRow("in front of the first") << fifteen << three << "ABC" << 15;
    QTest::newRow("in front of an equal line") << fifteen << three << "BET" << 16;
    QTest::newRow("an empty list") << fifteen << QStringList {} << "DEM" << 15;
    QTest::newRow("no lines at all") << QStringList {} << QStringList {} << "DEM" << 0;
    QTest::newRow("lower case after every capital") << fifteen << three << "aft" << 18;
    QTest::newRow("a capital before lower case")
        << fifteen << QStringList { "aft", "sco" } << "YST" << 15;
    QTest::newRow("a shorter block first") << fifteen << three << "BE" << 16;
    QTest::newRow("instructions above are not read")
        << QStringList { "ZZZ", "---" } << three << "BET" << 3;
}

void TestBlockOrder::placeOfAReturnedBlock()
{
    QFETCH(QStringList, instructions);
    QFETCH(QStringList, blocks);
    QFETCH(QString, block);
    QFETCH(int, place);
    const components::TStringList lines = Lines(instructions, blocks);
    QCOMPARE(OrderedPlace(block.toStdString(), lines, int(instructions.size())), place);
}

void TestBlockOrder::readsOutsideTheLinesGiveNothing()
{
    const components::TStringList lines = Lines({}, { "AFT", "BET" });
    QCOMPARE(LineOrEmpty(lines, 0), std::string("AFT"));
    QCOMPARE(LineOrEmpty(lines, 1), std::string("BET"));
    QCOMPARE(LineOrEmpty(lines, 2), std::string());
    QCOMPARE(LineOrEmpty(lines, -1), std::string());
}

QTEST_GUILESS_MAIN(TestBlockOrder)
#include "tst_blockorder.moc"
