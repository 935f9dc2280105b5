// Tests of what a screen reader reads of a memo: where each character is, checked against real
// clicks, wrapped and scrolled text included; and what it writes.
#include "components/memo.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>

using components::TMemo;

namespace {

// "AB", "", "CDEF", a line that wraps over several rows, then lines enough to scroll.
const QString LongLine = QStringLiteral("a line of text far too wide to stand on one row here");
// The text has 111 characters, each line break counting as one: 9 before the long line, its 52,
// and 50 after it. The final break leaves an empty text block after "ten", so there are 14 breaks
// and 15 blocks.
const QString MemoText = QStringLiteral("AB\n\nCDEF\n") + LongLine
    + QStringLiteral("\none\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten\n");
// "AB" and its break take offsets 0 to 2, the empty line's break is 3, and "CDEF" with its break
// takes 4 to 8. A change to these lines shifts this constant and the literal offsets in the tests
// below.
constexpr int LongLineStart = 9;
// Comes to 9 + 52 = 61, the offset of the break that ends the long line; its last letter is at 60.
const int LongLineEnd = LongLineStart + int(LongLine.size());
// The 4 is "ten" plus the final break, so this is 111 - 4 = 107.
const int LastLineStart = int(MemoText.size()) - 4; // "ten"

// The ways a screen reader writes to a memo.
enum class Write { Insert, Delete, Replace, SetText };

} // namespace

// QFETCH and addColumn carry a Write through QVariant, which needs the type declared. The macro
// specialises a Qt template, so it has to stand at global scope, after the enum.
Q_DECLARE_METATYPE(Write)

class TestMemoAccessible : public QObject {
    Q_OBJECT

private slots:
    // Runs again before each data row, so scrolling, typed text and undo history from one row
    // cannot reach the next.
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(200, 140);
        memo = new TMemo(window.get());
        memo->setGeometry(10, 10, 130, 110);
        QFont font = memo->font();
        // A font sized in pixels reports -1 as its point size, the case fontSizeInPoints depends
        // on. The size also decides how the long line wraps and how many rows fit in view.
        font.setPixelSize(13);
        memo->setFont(font);
        // Setting the plain text clears the undo history and leaves the caret at the start, so a
        // key typed next lands at offset 0 and becomes the first undo step.
        memo->setPlainText(MemoText);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        text = QAccessible::queryAccessibleInterface(memo)->textInterface();
        QVERIFY(text);
        // At least three rows are required, so that the long line has a row that neither begins
        // nor ends it.
        QVERIFY2(memo->document()->findBlockByNumber(3).layout()->lineCount() > 2,
                 "the long line must wrap in this memo");
    }
    // Destroying the window deletes the memo, its child. The pointers memo and text are stale from
    // here until init sets them again.
    void cleanup() { window.reset(); }

    void isTheMemosOwn()
    {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(memo);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QVERIFY(accessible->state().editable);
        QVERIFY(accessible->state().multiLine);
        // The value is the whole plain text with its breaks, so offsets into MemoText can be used
        // directly as the interface's offsets.
        QCOMPARE(accessible->text(QAccessible::Value), MemoText);
        QCOMPARE(text->characterCount(), int(MemoText.size()));
        QCOMPARE(text->text(0, 3), QStringLiteral("AB\n"));
        QVERIFY(accessible->editableTextInterface());
    }

    // A real click at the middle of a character's reported rectangle puts the caret at one
    // of its edges, on its row: the memo's own hit test agrees with what is reported.
    void clickAtACharacterPutsTheCaretBesideIt_data()
    {
        QTest::addColumn<bool>("scrolled");
        QTest::addColumn<int>("offset");

        QTest::newRow("first character") << false << 0;
        QTest::newRow("line break of an empty line") << false << 3;
        QTest::newRow("first character of the third line") << false << 4;
        QTest::newRow("last character of a line") << false << 7;
        QTest::newRow("line break after a line") << false << 8;
        QTest::newRow("first character of a wrapped line") << false << LongLineStart;
        QTest::newRow("last character of a wrapped line") << false << LongLineEnd - 1;
        QTest::newRow("scrolled: last line") << true << LastLineStart;
        // This offset is one past the last character. It still has a rectangle, the place of the
        // caret on the empty last line.
        QTest::newRow("scrolled: end of the text") << true << int(MemoText.size());
        // "nine" and its break are five characters, so this is offset 102, the start of "nine".
        QTest::newRow("scrolled: a line above it") << true << LastLineStart - 5;
    }
    void clickAtACharacterPutsTheCaretBesideIt()
    {
        QFETCH(bool, scrolled);
        QFETCH(int, offset);
        if (scrolled)
            ScrollToTheEnd();
        const QRect box = text->characterRect(offset);
        // The interface reports rectangles in screen coordinates, while the simulated click takes
        // viewport coordinates.
        const QPoint middle = memo->viewport()->mapFromGlobal(box.center());
        QVERIFY2(memo->viewport()->rect().contains(middle), "the character must be in view");

        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, middle);
        const int caret = memo->textCursor().position();
        // The end is tested first because MemoText has no character at that offset to look up.
        const bool breakOrEnd = offset == int(MemoText.size()) || MemoText[offset] == '\n';
        // A break or the end has no further caret place to its right on the row, so the caret must
        // land exactly on the offset. In the middle of a letter either edge is right: for the "F"
        // at 7, both 7 and 8 pass.
        if (breakOrEnd)
            QCOMPARE(caret, offset);
        else
            QVERIFY2(caret == offset || caret == offset + 1,
                     qPrintable(QStringLiteral("caret at %1").arg(caret)));
        // The offset alone does not prove the row, since a position where the text wraps lies
        // between two rows. Comparing the tops does.
        QCOMPARE(memo->cursorRect().top(), memo->viewport()->mapFromGlobal(box.topLeft()).y());
    }

    // Every character in view is the one found at its middle, and its neighbours on a row
    // abut it: the reported rectangles tile the text as it is painted.
    void everyCharacterInViewIsFoundAtItsMiddle_data()
    {
        QTest::addColumn<bool>("scrolled");
        QTest::newRow("at the top") << false;
        QTest::newRow("scrolled to the end") << true;
    }
    void everyCharacterInViewIsFoundAtItsMiddle()
    {
        QFETCH(bool, scrolled);
        if (scrolled)
            ScrollToTheEnd();
        const QRect view(memo->viewport()->mapToGlobal(QPoint(0, 0)), memo->viewport()->size());
        const int pitch = text->characterRect(0).height();
        int inView = 0;
        // The bound is inclusive because the end of the text has a rectangle too.
        for (int offset = 0; offset <= text->characterCount(); ++offset) {
            const QRect box = text->characterRect(offset);
            QCOMPARE(box.height(), pitch);
            // Rows must lie a whole number of pitches from the first one. The difference is taken
            // between two reported tops, so it holds when scrolling has moved both, and it is
            // checked for characters out of view as well.
            QCOMPARE((box.top() - text->characterRect(0).top()) % pitch, 0);
            if (!view.contains(box.center()))
                continue;
            ++inView;
            QCOMPARE(text->offsetAtPoint(box.center()), offset);
            // Neighbours are compared only when they share a row; after a break or a wrap the next
            // character starts lower down. QRect::right() is the last pixel inside the box, hence
            // the + 1.
            if (offset + 1 <= text->characterCount()
                && text->characterRect(offset + 1).top() == box.top())
                QCOMPARE(text->characterRect(offset + 1).left(), box.right() + 1);
        }
        // Guards against a loop that passes because it skipped nearly everything as out of view.
        QVERIFY2(inView > 20, qPrintable(QString::number(inView)));
    }

    void rowsScrolledOutLieOutsideTheView()
    {
        ScrollToTheEnd();
        const QRect view(memo->viewport()->mapToGlobal(QPoint(0, 0)), memo->viewport()->size());
        QVERIFY(text->characterRect(0).bottom() < view.top());
        QVERIFY(view.contains(text->characterRect(LastLineStart)));
        // A character scrolled out keeps its rectangle, but a point outside the viewport finds no
        // character, even at that rectangle's middle.
        QCOMPARE(text->offsetAtPoint(text->characterRect(0).center()), -1);
    }

    void noCharacterAwayFromTheText()
    {
        const QRect breakAfterAB = text->characterRect(2);
        // Offset 2 is the break after "AB". One box width to the right of its middle is past the
        // end of that row, where nothing is found rather than the nearest character.
        QCOMPARE(text->offsetAtPoint(breakAfterAB.center() + QPoint(breakAfterAB.width(), 0)), -1);
        const QRect view(memo->viewport()->mapToGlobal(QPoint(0, 0)), memo->viewport()->size());
        QCOMPARE(text->offsetAtPoint(view.topLeft() - QPoint(1, 1)), -1);
        QCOMPARE(text->characterRect(-1), QRect());
        // The offset equal to the count is valid, as the end of the text; one more is the first
        // that gives an empty rectangle.
        QCOMPARE(text->characterRect(text->characterCount() + 1), QRect());
    }

    // A font sized in pixels has no point size of its own; a screen reader is told the one
    // it is shown at.
    void fontSizeInPoints()
    {
        int start = 0;
        int end = 0;
        const QString attributes = text->attributes(4, &start, &end);
        // Only digits match, so a size given as -1pt fails the match below instead of being read
        // as a number.
        const QRegularExpressionMatch size
            = QRegularExpression(QStringLiteral("font-size:(\\d+)pt")).match(attributes);
        QVERIFY2(size.hasMatch(), qPrintable(attributes));
        QCOMPARE(size.captured(1).toInt(), qRound(QFontInfo(memo->font()).pointSizeF()));
        QVERIFY(size.captured(1).toInt() > 0);
        QCOMPARE(start, 4);
        // The run is "CDEF" without its break: it starts at 4 and its end, 8, is exclusive.
        QCOMPARE(end, 8);
    }

    // A screen reader's write, made after the player typed "z" at the start: in an editable
    // memo it goes in as typed and pasted text does, each line break of any kind a text line,
    // and is one step of the player's undo, apart from the typing; a read-only memo refuses it.
    void writesAreThePlayersEdits_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<Write>("write");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("written");

        // The write happens after "z" is typed, so the offsets in the cases are one higher than in
        // MemoText: "CDEF" is at 5 to 9, end exclusive.
        const QString typed = QStringLiteral("z") + MemoText;
        const QString breaks = QStringLiteral("1\r\n2\r3\v4\f5\u00856\u20287\u20298");
        const QString asLines = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8");
        const struct {
            const char* name;
            Write write;
            int start;
            int end;
            QString given;
            QString written;
        } cases[] = {
            { "insert beside the typing", Write::Insert, 1, 1, QStringLiteral("x"),
              QStringLiteral("zx") + MemoText },
            { "insert line breaks", Write::Insert, 3, 3, breaks,
              QStringLiteral("zAB") + asLines + MemoText.mid(2) },
            { "delete", Write::Delete, 1, 4, {}, QStringLiteral("z") + MemoText.mid(3) },
            { "delete across a line break",
              Write::Delete,
              2,
              6,
              {},
              QStringLiteral("zADEF") + MemoText.mid(8) },
            { "replace", Write::Replace, 5, 9, breaks, typed.left(5) + asLines + typed.mid(9) },
            { "replace with nothing", Write::Replace, 5, 9, {}, typed.left(5) + typed.mid(9) },
            { "set the text", Write::SetText, 0, 0, breaks, asLines },
        };
        for (const auto& row : cases) {
            QTest::addRow("%s", row.name)
                << false << row.write << row.start << row.end << row.given << row.written;
            // The same write on a read-only memo is expected to leave the typed text as it was.
            QTest::addRow("read-only: %s", row.name)
                << true << row.write << row.start << row.end << row.given << typed;
        }
    }
    void writesAreThePlayersEdits()
    {
        QFETCH(bool, readOnly);
        QFETCH(Write, write);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, given);
        QFETCH(QString, written);
        memo->setFocus();
        QTest::keyClick(memo, 'z');
        const QString typed = memo->toPlainText();
        QCOMPARE(typed, QStringLiteral("z") + MemoText);
        // Set only after the "z" is typed, since a read-only memo would not take the key.
        memo->setReadOnly(readOnly);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(memo);
        QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
        QVERIFY(editable);
        QCOMPARE(accessible->state().readOnly, readOnly);

        switch (write) {
        case Write::Insert:
            editable->insertText(start, given);
            break;
        case Write::Delete:
            editable->deleteText(start, end);
            break;
        case Write::Replace:
            editable->replaceText(start, end, given);
            break;
        case Write::SetText:
            accessible->setText(QAccessible::Value, given);
            break;
        }
        QCOMPARE(memo->toPlainText(), written);
        // toPlainText gives a line separator inside a block as '\n' too, so the text alone cannot
        // show that each break began a new block. For "set the text", 7 breaks must make 8 blocks.
        QCOMPARE(memo->document()->blockCount(), int(written.count(QLatin1Char('\n'))) + 1);
        QCOMPARE(accessible->text(QAccessible::Value), written);
        if (readOnly)
            return;

        // The first undo must take back the whole write and nothing else. "insert beside the
        // typing" is the hard case: its "x" directly follows the "z", and if the two merged into
        // one step this undo would remove both.
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), typed);
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), MemoText);
        // Two redos bring back the typing and then the write, so both steps must have stayed
        // separate on the way forward too.
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(memo->toPlainText(), written);
    }

private:
    // As a player does: Ctrl+End, and the memo scrolls to keep the caret in view.
    void ScrollToTheEnd()
    {
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        // Block 4 is "one", so the caret must have gone well past the wrapped line.
        QVERIFY(memo->document()->findBlock(memo->textCursor().position()).blockNumber() > 4);
    }

    // Owns the memo as its child widget; the two pointers below only borrow.
    std::unique_ptr<QWidget> window;
    TMemo* memo = nullptr;
    QAccessibleTextInterface* text = nullptr;
};

QTEST_MAIN(TestMemoAccessible)
#include "tst_memoaccessible.moc"
