// Tests of the block list's operations, ReturnBlock and TakeBlock, on small lists.
#include "gamewindow.h"
#include "printing.h"
#include "returnorder.h"

#include <QTest>

using Lines = std::vector<std::string>;
// Lets Qt Test carry a list of lines in a data column: addColumn, the row's << and QFETCH pass it
// through QVariant.
Q_DECLARE_METATYPE(Lines)

namespace {

// Fourteen instruction lines, one of them a block that is not in the list, then the separator:
// the list starts at line 15, as in the shipped text.
Lines Instructions()
{
    Lines lines;
    for (int i = 0; i < 14; ++i)
        lines.push_back("Instruction line " + std::to_string(i));
    // An equal line above the separator: a search that began at the top of Memo1 would find it
    // first and change the instructions.
    lines[5] = "ERG";
    lines.push_back("-----");
    return lines;
}

Lines Concatenated(Lines head, const Lines& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

} // namespace

class TestBlockList : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each data row, so no list or pick is left over from the row
    // before.
    void init() { window = std::make_unique<testing::GameWindow>(); }
    void cleanup() { window.reset(); }

    void returnBlock_data()
    {
        QTest::addColumn<Lines>("list");
        QTest::addColumn<std::string>("block");
        QTest::addColumn<int>("line");
        QTest::addColumn<Lines>("after");

        for (const testing::ReturnCase& c : testing::ReturnCases())
            QTest::newRow(c.name) << c.list << c.block << testing::BlockListStart + c.place
                                  << c.after;
    }
    void returnBlock()
    {
        QFETCH(Lines, list);
        QFETCH(std::string, block);
        QFETCH(int, line);
        QFETCH(Lines, after);
        UseList(list);

        QCOMPARE(window->Form().ReturnBlock(block), line);

        // The whole memo is compared, so a change to the instructions or the separator fails here
        // as well as a wrong list.
        QCOMPARE(window->Memo1Lines(), Concatenated(Instructions(), after));
        QCOMPARE(window->Form().BlockListStart(), testing::BlockListStart);
    }

    void takeBlock_data()
    {
        QTest::addColumn<Lines>("list");
        QTest::addColumn<std::string>("block");
        QTest::addColumn<Lines>("after");

        QTest::newRow("only the first equal line")
            << Lines { "AFT", "ERG", "HEN", "ERG" } << std::string("ERG")
            << Lines { "AFT", "HEN", "ERG" };
        QTest::newRow("the last line")
            << Lines { "AFT", "ERG" } << std::string("ERG") << Lines { "AFT" };
        QTest::newRow("no line of spaces")
            << Lines { "AFT", "ERG" } << testing::NoBlock << Lines { "AFT", "ERG" };
        QTest::newRow("letter case counts")
            << Lines { "AFT", "ERG" } << std::string("erg") << Lines { "AFT", "ERG" };
        QTest::newRow("a longer line is not equal")
            << Lines { "ERGO", "HEN" } << std::string("ERG") << Lines { "ERGO", "HEN" };
        QTest::newRow("empty list, equal instruction line above")
            << Lines {} << std::string("ERG") << Lines {};
    }
    void takeBlock()
    {
        QFETCH(Lines, list);
        QFETCH(std::string, block);
        QFETCH(Lines, after);
        UseList(list);

        window->Form().TakeBlock(block);

        QCOMPARE(window->Memo1Lines(), Concatenated(Instructions(), after));
    }

private:
    // Puts the list below the instructions and lets setup find the separator again.
    void UseList(const Lines& list)
    {
        // The text is replaced as a whole, so FormActivate has to run before the tested call for
        // the list's start to fit the new lines.
        window->SetMemo1(Concatenated(Instructions(), list));
        window->Form().FormActivate(nullptr);
        QCOMPARE(window->Form().BlockListStart(), testing::BlockListStart);
    }

    std::unique_ptr<testing::GameWindow> window;
};

QTEST_MAIN(TestBlockList)
#include "tst_blocklist.moc"
