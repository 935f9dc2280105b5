// A memo's lines as the program reads and changes them, and the player's undo beside them.
#include "components/memo.h"
#include "printing.h"

#include <QApplication>
#include <QTest>

using namespace components;

// Each slot ending in _data fills a table, and the slot of the same name without the ending runs
// once for each of its rows. Every test makes its own memo, so nothing carries over between rows.
class TestMemoLines : public QObject {
    Q_OBJECT

private slots:
    void countLeavesOutTheLineAfterAFinalBreak_data();
    void countLeavesOutTheLineAfterAFinalBreak();
    void readsOutsideTheLinesGiveEmpty();
    void edits_data();
    void edits();
    void linesCrossAsLatin1();
    void undoNeverBringsBackAProgramChange_data();
    void undoNeverBringsBackAProgramChange();
};

// The rule behind the rows: a line counts if it ends with a break or has text in it. "AFT\n" is 1,
// "AFT\nARC" is 2, and "AFT\n\n" is 2 because the second line, though empty, has its own break.
void TestMemoLines::countLeavesOutTheLineAfterAFinalBreak_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("one line, no break") << QStringLiteral("AFT") << 1;
    QTest::newRow("one line and its break") << QStringLiteral("AFT\n") << 1;
    QTest::newRow("two lines, no final break") << QStringLiteral("AFT\nARC") << 2;
    QTest::newRow("two lines, final break") << QStringLiteral("AFT\nARC\n") << 2;
    QTest::newRow("a break alone") << QStringLiteral("\n") << 1;
    QTest::newRow("an empty line before the final break") << QStringLiteral("AFT\n\n") << 2;
    QTest::newRow("a line of one space") << QStringLiteral("AFT\n \n") << 2;
}

void TestMemoLines::countLeavesOutTheLineAfterAFinalBreak()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    TMemo memo;
    memo.setPlainText(text);
    QCOMPARE(memo.Lines().Count(), count);
}

void TestMemoLines::readsOutsideTheLinesGiveEmpty()
{
    TMemo memo;
    memo.setPlainText(QStringLiteral("AFT\nARC\n"));
    const TStrings& lines = memo.Lines();
    QCOMPARE(lines.Strings(0), std::string("AFT"));
    QCOMPARE(lines.Strings(1), std::string("ARC"));
    // Index 2 is the empty line after the final break, which is outside the Count of 2, and it
    // reads the same as an index far off on either side.
    for (const int index : { 2, 3, 1000, -1, -1000 })
        QCOMPARE(lines.Strings(index), std::string());
    // Reading outside the lines must not add any to the text.
    QCOMPARE(memo.toPlainText(), QStringLiteral("AFT\nARC\n"));

    TMemo empty;
    QCOMPARE(empty.Lines().Strings(0), std::string());
}

// Each row gives the text before, one operation and the text after. For Add, index is not passed
// in: it is the value Add must return, the index of the new line.
void TestMemoLines::edits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("expected");

    const QString three = QStringLiteral("AFT\nARC\nBET\n");
    QTest::newRow("insert at the top")
        << three << "Insert" << 0 << QByteArray("DEM") << "DEM\nAFT\nARC\nBET\n";
    QTest::newRow("insert in the middle")
        << three << "Insert" << 2 << QByteArray("DEM") << "AFT\nARC\nDEM\nBET\n";
    QTest::newRow("insert at Count adds")
        << three << "Insert" << 3 << QByteArray("DEM") << "AFT\nARC\nBET\nDEM\n";
    QTest::newRow("insert past Count adds")
        << three << "Insert" << 7 << QByteArray("DEM") << "AFT\nARC\nBET\nDEM\n";
    // A negative index changes nothing, while an index past the end adds the line: Insert treats
    // the two sides differently.
    QTest::newRow("insert at a negative index")
        << three << "Insert" << -1 << QByteArray("DEM") << three;
    // The last line has no break, so one is put between it and the new line, and the new line gets
    // its own: "AFT\nARC" becomes "AFT\nARC\nDEM\n".
    QTest::newRow("insert after a last line without break")
        << "AFT\nARC"
        << "Insert" << 2 << QByteArray("DEM") << "AFT\nARC\nDEM\n";
    QTest::newRow("insert into an empty memo") << ""
                                               << "Insert" << 0 << QByteArray("DEM") << "DEM\n";
    QTest::newRow("add") << three << "Add" << 3 << QByteArray("YST") << "AFT\nARC\nBET\nYST\n";
    QTest::newRow("add after a last line without break")
        << "AFT"
        << "Add" << 1 << QByteArray("YST") << "AFT\nYST\n";
    // The empty second line has its break and counts, so the new line goes after it as the third,
    // at index 2, and does not fill it.
    QTest::newRow("add after an empty last line")
        << "AFT\n\n"
        << "Add" << 2 << QByteArray("YST") << "AFT\n\nYST\n";
    QTest::newRow("add to an empty memo") << ""
                                          << "Add" << 0 << QByteArray("YST") << "YST\n";
    QTest::newRow("add an empty line")
        << three << "Add" << 3 << QByteArray() << "AFT\nARC\nBET\n\n";
    QTest::newRow("delete the first line")
        << three << "Delete" << 0 << QByteArray() << "ARC\nBET\n";
    QTest::newRow("delete the last line") << three << "Delete" << 2 << QByteArray() << "AFT\nARC\n";
    // With no break of its own to remove, the line takes the one before it along. Otherwise
    // "AFT\n" would be left instead of "AFT".
    QTest::newRow("delete a last line without break") << "AFT\nARC"
                                                      << "Delete" << 1 << QByteArray() << "AFT";
    QTest::newRow("delete the only line") << "AFT"
                                          << "Delete" << 0 << QByteArray() << "";
    QTest::newRow("delete at Count") << three << "Delete" << 3 << QByteArray() << three;
    QTest::newRow("delete at a negative index") << three << "Delete" << -1 << QByteArray() << three;
    QTest::newRow("write a line") << three << "SetStrings" << 1 << QByteArray("4 valid words")
                                  << "AFT\n4 valid words\nBET\n";
    // Writing an empty string clears the line but keeps its break, so the lines below keep their
    // indexes. Delete would move them up.
    QTest::newRow("write a line empty")
        << three << "SetStrings" << 0 << QByteArray() << "\nARC\nBET\n";
    // A write keeps the line's ending as it was: no break is added where there was none.
    QTest::newRow("write a last line without break")
        << "AFT\nARC"
        << "SetStrings" << 1 << QByteArray("X") << "AFT\nX";
    // Unlike Insert, SetStrings adds no line at Count or past it; the text stays as it is.
    QTest::newRow("write at Count") << three << "SetStrings" << 3 << QByteArray("X") << three;
    QTest::newRow("write past the end") << three << "SetStrings" << 9 << QByteArray("X") << three;
    QTest::newRow("write at a negative index")
        << three << "SetStrings" << -1 << QByteArray("X") << three;
}

void TestMemoLines::edits()
{
    QFETCH(QString, text);
    QFETCH(QString, operation);
    QFETCH(int, index);
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);
    TMemo memo;
    memo.setPlainText(text);
    TStrings& lines = memo.Lines();
    // The names in the table must be spelled as they are compared here, since any name other than
    // these three runs SetStrings.
    if (operation == QLatin1String("Insert"))
        lines.Insert(index, testing::Bytes(line));
    else if (operation == QLatin1String("Add"))
        QCOMPARE(lines.Add(testing::Bytes(line)), index);
    else if (operation == QLatin1String("Delete"))
        lines.Delete(index);
    else
        lines.SetStrings(index, testing::Bytes(line));
    QCOMPARE(memo.toPlainText(), expected);
}

void TestMemoLines::linesCrossAsLatin1()
{
    TMemo memo;
    memo.setPlainText(QStringLiteral("caf\u00e9 \u20ac \U0001F600\n"));
    // The accented letter has a Latin-1 byte, E9. The euro sign and the emoji have none, and each
    // gives one question mark, even though the emoji takes two units in a QString.
    QCOMPARE(memo.Lines().Strings(0), std::string("caf\xe9 ? ?"));
    // The other way round, each E9 byte becomes the accented letter again, and the line's break
    // survives the write.
    memo.Lines().SetStrings(0, "\xe9t\xe9");
    QCOMPARE(memo.toPlainText(), QStringLiteral("\u00e9t\u00e9\n"));
}

// The x at the front of each expected text is the player's own typing, made before the program's
// change. It must still be there after the undo.
void TestMemoLines::undoNeverBringsBackAProgramChange_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("afterChange");
    QTest::newRow("delete") << "Delete"
                            << "xAFT\nBET\n";
    QTest::newRow("insert") << "Insert"
                            << "xAFT\nDEM\nARC\nBET\n";
    QTest::newRow("add") << "Add"
                         << "xAFT\nARC\nBET\nDEM\n";
    QTest::newRow("write") << "SetStrings"
                           << "xAFT\nDEM\nBET\n";
}

void TestMemoLines::undoNeverBringsBackAProgramChange()
{
    QFETCH(QString, operation);
    QFETCH(QString, afterChange);
    TMemo memo;
    memo.setPlainText(QStringLiteral("AFT\nARC\nBET\n"));
    memo.show();
    memo.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&memo));
    memo.setFocus();
    // Key presses and undo depend on the focus, which may come a little after the window is
    // active, so the test waits for it.
    QTRY_VERIFY(memo.hasFocus());

    // The player's own typing, made before the change, is in the undo history.
    memo.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&memo, QStringLiteral("x"));
    TStrings& lines = memo.Lines();
    if (operation == QLatin1String("Delete"))
        lines.Delete(1);
    else if (operation == QLatin1String("Insert"))
        lines.Insert(1, "DEM");
    else if (operation == QLatin1String("Add"))
        lines.Add("DEM");
    else
        lines.SetStrings(1, "DEM");
    // Checks the change by itself first, so that a failure below can be laid to the undo and not
    // to the operation.
    QCOMPARE(memo.toPlainText(), afterChange);

    // Typing after the change is undone by Ctrl+Z, and nothing before it.
    memo.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&memo, QStringLiteral("Q"));
    QCOMPARE(memo.toPlainText(), QLatin1Char('Q') + afterChange);
    // One press may be enough to take back the Q. The others are there to try for more: they must
    // bring back neither the text before the program's change nor the one before the typed x.
    for (int press = 0; press < 3; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo.toPlainText(), afterChange);
}

QTEST_MAIN(TestMemoLines)
#include "tst_memolines.moc"
