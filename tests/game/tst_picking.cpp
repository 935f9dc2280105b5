// Tests of picking a block by real clicks on the lines of Memo1.
#include "gamewindow.h"
#include "printing.h"

#include <QTest>

using components::EM_LINEINDEX;
using testing::BlockLine;
using testing::BlockListStart;
using testing::NoBlock;
using testing::ShippedBlocks;
using Lines = std::vector<std::string>;

// The clicks land on real points of Memo1's viewport, and the outcome is read back from the pick,
// the block list and the selection. Qt Test feeds click and drag from the slots of the same name
// ending in _data; the helpers at the end are plain private methods, so it does not run them as
// tests.
class TestPicking : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row, so no pick or typed text
    // carries over.
    void init() { window = std::make_unique<testing::GameWindow>(); }
    void cleanup() { window.reset(); }

    // pickedLine makes an earlier pick, which tells two outcomes apart: a click off the block list
    // keeps AFT if AFT was picked before, and leaves NoBlock if nothing was. Column 3 of "ERG"
    // lies just past its letters, which are at 0 to 2.
    void click_data()
    {
        QTest::addColumn<int>("pickedLine"); // clicked first; -1 for none
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QPoint>("offset"); // from the character's centre
        QTest::addColumn<std::string>("pick");

        const QPoint on;
        QTest::newRow("letters of a block")
            << -1 << BlockLine("ERG") << 1 << on << std::string("ERG");
        QTest::newRow("right of a block's letters")
            << -1 << BlockLine("ERG") << 3 << QPoint(150, 0) << std::string("ERG");
        QTest::newRow("first block") << -1 << BlockLine("AFT") << 0 << on << std::string("AFT");
        QTest::newRow("last block")
            << BlockLine("AFT") << BlockLine("YST") << 2 << on << std::string("YST");
        QTest::newRow("separator")
            << BlockLine("AFT") << BlockListStart - 1 << 2 << on << std::string("AFT");
        QTest::newRow("separator, nothing picked")
            << -1 << BlockListStart - 1 << 2 << on << NoBlock;
        QTest::newRow("instruction line") << BlockLine("AFT") << 8 << 5 << on << std::string("AFT");
        QTest::newRow("empty instruction line")
            << BlockLine("AFT") << 7 << 0 << on << std::string("AFT");
        QTest::newRow("below the text")
            << BlockLine("AFT") << BlockLine("YST") << 1 << QPoint(0, 60) << std::string("AFT");
    }
    void click()
    {
        QFETCH(int, pickedLine);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QPoint, offset);
        QFETCH(std::string, pick);
        if (pickedLine >= 0)
            window->ClickMemoLine(pickedLine);

        QWidget* viewport = window->Form().Memo1->viewport();
        const QPoint point = window->MemoPoint(line, column) + offset;
        // The offsets go as far as 150 pixels right and 60 down. A point outside the viewport
        // would be no real click on the memo, so the row fails here instead of giving a misleading
        // pick.
        QVERIFY(viewport->rect().contains(point));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point);

        QCOMPARE(window->Form().CurrentPick(), pick);
        QCOMPARE(window->BlockList(), ShippedBlocks);
    }

    // The upper end of the drag decides the pick, whichever way the mouse went: BET lies above
    // HEN, so both directions give BET. From the separator the upper end is outside the list, so
    // nothing is picked although the drag ends on ARC.
    void drag_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<std::string>("pick");
        QTest::newRow("down from BET into HEN")
            << BlockLine("BET") << BlockLine("HEN") << std::string("BET");
        QTest::newRow("up from HEN into BET")
            << BlockLine("HEN") << BlockLine("BET") << std::string("BET");
        QTest::newRow("from the separator into ARC")
            << BlockListStart - 1 << BlockLine("ARC") << NoBlock;
    }
    void drag()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(std::string, pick);
        QWidget* viewport = window->Form().Memo1->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, window->MemoPoint(from, 1));
        QTest::mouseMove(viewport, window->MemoPoint((from + to) / 2, 1));
        QTest::mouseMove(viewport, window->MemoPoint(to, 2));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, window->MemoPoint(to, 2));
        QCOMPARE(window->Form().CurrentPick(), pick);
    }

    // A typed line longer than a block gives its first three characters; placing them finds
    // no equal line to take, so the long line stays.
    void typedLongLine()
    {
        window->ClickMemoLine(BlockLine("ARC"));
        // The pick leaves "ARC" selected, and a typed letter would replace it. End drops the
        // selection and puts the caret after the C, so the X is appended.
        QTest::keyClick(window->Form().Memo1, Qt::Key_End);
        QTest::keyClicks(window->Form().Memo1, QStringLiteral("X"));
        Lines typed = ShippedBlocks;
        typed[1] = "ARCX";
        QCOMPARE(window->BlockList(), typed);

        window->ClickMemoLine(BlockLine("ARC"));
        QCOMPARE(window->Form().CurrentPick(), std::string("ARC"));
        // Column 1 lies in the left slot, columns 0 to 2, so ARC fills those three cells and the
        // middle slot stays blank before LOW.
        window->ClickCell(1, 0);
        QCOMPARE(window->BoardRow(0), std::string("ARC   LOW"));
        QCOMPARE(window->BlockList(), typed);
        QCOMPARE(window->Form().CurrentPick(), NoBlock);
    }

    void newPickReplacesTheOld()
    {
        window->ClickMemoLine(BlockLine("ARC"));
        window->ClickMemoLine(BlockLine("SNA"));
        QCOMPARE(window->Form().CurrentPick(), std::string("SNA"));
        QCOMPARE(SelectedText(), QStringLiteral("SNA"));
        QCOMPARE(window->Form().Memo1->SelStart(), LineStart(BlockLine("SNA")));
        QCOMPARE(window->BlockList(), ShippedBlocks);
    }

    // The pick is highlighted as the first three characters of its line, and the highlight
    // shows only while Memo1 has the focus.
    void highlight()
    {
        components::TMemo& memo = *window->Form().Memo1;
        window->ClickMemoLine(BlockLine("ERG"), 3);
        QCOMPARE(memo.SelStart(), LineStart(BlockLine("ERG")));
        QCOMPARE(SelectedText(), QStringLiteral("ERG"));
        QVERIFY(memo.hasFocus());
        QVERIFY(HighlightShown());

        window->Form().SearchBtn->setFocus();
        QVERIFY(!HighlightShown());
        QCOMPARE(SelectedText(), QStringLiteral("ERG"));
        QCOMPARE(window->Form().CurrentPick(), std::string("ERG"));
    }

private:
    // EM_LINEINDEX gives the index of the line's first character within the whole text, the same
    // count that SelStart uses, so the two can be compared.
    int LineStart(int line) const
    {
        return int(window->Form().Memo1->Perform(EM_LINEINDEX, line, 0));
    }

    // QTextCursor puts a separator character where a selection crosses a line end, so a match with
    // three letters also shows that the selection stays within one line.
    QString SelectedText() const { return window->Form().Memo1->textCursor().selectedText(); }

    // Whether any pixel of the selected characters is painted in the highlight colour.
    bool HighlightShown() const
    {
        const components::TMemo& memo = *window->Form().Memo1;
        QTextCursor start = memo.textCursor();
        start.setPosition(start.selectionStart());
        // Spans from the selection's start to the memo cursor's position, so it covers the letters
        // only while that position is the selection's end. Both rectangles are in viewport
        // coordinates, as the grab below needs.
        const QRect area = memo.cursorRect(start).united(memo.cursorRect(memo.textCursor()));
        const QColor highlight = memo.palette().color(QPalette::Active, QPalette::Highlight);
        const QImage image = memo.viewport()->grab(area).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == highlight)
                    return true;
        return false;
    }

    std::unique_ptr<testing::GameWindow> window;
};

QTEST_MAIN(TestPicking)
#include "tst_picking.moc"
