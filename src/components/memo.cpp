// A multi-line edit box whose text the program reads and changes line by line.
#include "memo.h"

#include "events.h"
#include "memoaccessible.h"

#include "ansistring.h"
#include "controls.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace components {

namespace {

    // Applies an edit of the program's own without an undo entry. Turning undo off clears
    // the history, so the player's Ctrl+Z can never bring back what the program removed.
    template <class Edit> void EditWithoutUndo(QTextDocument& document, Edit edit)
    {
        document.setUndoRedoEnabled(false);
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        edit(cursor);
        cursor.endEditBlock();
        document.setUndoRedoEnabled(true);
    }

    // The plain text layout, each line's height rounded up to whole screen pixels. Lines are a
    // whole number of layout pixels high: on a desktop scaled by 1.25 or 1.5 that is a
    // fractional number of screen pixels, and they would stand unevenly, 18 and 19 pixels
    // apart at 1.25.
    class TMemoLayout final : public QPlainTextDocumentLayout {
    public:
        TMemoLayout(QTextDocument& document, const QWidget& shownIn)
            : QPlainTextDocumentLayout(&document)
            , memo(shownIn)
        {
        }

        QRectF blockBoundingRect(const QTextBlock& block) const override
        {
            QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
            const qreal ratio = memo.devicePixelRatioF();
            const qreal screenPixels = rect.height() * ratio;
            if (!IsWholeScreenPixels(screenPixels))
                rect.setHeight(std::ceil(screenPixels) / ratio);
            return rect;
        }

    private:
        const QWidget& memo;
    };

} // namespace

TMemoLines::TMemoLines(TMemo& owner)
    : memo(owner)
{
}

int TMemoLines::Count() const
{
    const QTextDocument& document = *memo.document();
    const int blocks = document.blockCount();
    return document.lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

std::string TMemoLines::Strings(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return ToAnsi(memo.document()->findBlockByNumber(index).text());
}

void TMemoLines::SetStrings(int index, const std::string& text)
{
    if (index < 0 || index >= Count())
        return;
    const QTextBlock block = memo.document()->findBlockByNumber(index);
    EditWithoutUndo(*memo.document(), [&](QTextCursor& cursor) {
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(FromAnsi(text));
    });
}

void TMemoLines::Insert(int index, const std::string& text)
{
    if (index < 0)
        return;
    const int count = Count();
    QTextDocument& document = *memo.document();
    EditWithoutUndo(document, [&](QTextCursor& cursor) {
        if (index >= 0 && index < count) {
            cursor.setPosition(document.findBlockByNumber(index).position());
            cursor.insertText(FromAnsi(text) + QLatin1Char('\n'));
            return;
        }
        cursor.movePosition(QTextCursor::End);
        // The new line must start on a line of its own, and end with a break like the rest.
        const QString separator = count == document.blockCount() ? QStringLiteral("\n") : QString();
        cursor.insertText(separator + FromAnsi(text) + QLatin1Char('\n'));
    });
}

void TMemoLines::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    QTextDocument& document = *memo.document();
    const QTextBlock block = document.findBlockByNumber(index);
    EditWithoutUndo(document, [&](QTextCursor& cursor) {
        if (block.next().isValid()) {
            cursor.setPosition(block.position());
            cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
        } else {
            // The last line has no break of its own: take the one before it.
            cursor.setPosition(std::max(block.position() - 1, 0));
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    });
}

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent)
    , lines(*this)
{
    // Before anything that a screen reader hears of, or its first look would get Qt's own
    // interface, which it then keeps.
    TMemoAccessible::Install();
    auto* text = new QTextDocument(this);
    text->setDocumentLayout(new TMemoLayout(*text, *this));
    setDocument(text);
    FollowFontPixelSize(*this);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    HideInactiveSelection();
}

int TMemo::SelStart() const
{
    return textCursor().selectionStart();
}

void TMemo::SetSelStart(int position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
    setTextCursor(cursor);
}

void TMemo::SetSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = std::clamp(start + length, 0, document()->characterCount() - 1);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TMemo::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

long TMemo::Perform(TMemoMessage message, long wParam, long /*lParam*/) const
{
    const QTextDocument& document = *this->document();
    switch (message) {
    case EM_LINEFROMCHAR: {
        const long last = document.characterCount() - 1;
        return document.findBlock(static_cast<int>(std::clamp(wParam, 0L, last))).blockNumber();
    }
    case EM_LINEINDEX: {
        if (wParam < 0 || wParam >= document.blockCount())
            return -1;
        return document.findBlockByNumber(static_cast<int>(wParam)).position();
    }
    }
    return 0;
}

void TMemo::mousePressEvent(QMouseEvent* event)
{
    // The text control scrolls a line that shows only in part into view at a press on it,
    // which would move the text under the pointer.
    scrollAtPress = verticalScrollBar()->value();
    if (event->button() == Qt::LeftButton) {
        leftPressed = true;
        // The text control takes a press on the selection for the start of a drag of its
        // text, and a quick third press for a triple click on the caret's line, wherever the
        // program has put the caret since. Put down at the press, the caret makes both a new
        // selection from there.
        if (!(event->modifiers() & Qt::ShiftModifier)) {
            setTextCursor(cursorForPosition(event->position().toPoint()));
            verticalScrollBar()->setValue(scrollAtPress);
        }
    }
    QPlainTextEdit::mousePressEvent(event);
    verticalScrollBar()->setValue(scrollAtPress);
}

void TMemo::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !leftPressed)
        return;
    leftPressed = false;
    if (viewport()->rect().contains(event->position().toPoint()))
        RaiseEvent(this, "OnClick");
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    if (IsChooseKey(*event, Qt::ControlModifier)) {
        event->accept();
        if (!event->isAutoRepeat())
            RaiseEvent(this, "OnChooseKey");
        return;
    }
    // Shift+Enter would put a line separator inside the text line: a line the player sees
    // that the program does not count. Every Enter starts a new text line.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), ushort(event->count()));
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click raises nothing at its release.
    leftPressed = false;
    // The click before it may have scrolled the line it picked into view: the second press
    // goes to the text that the first was on.
    verticalScrollBar()->setValue(scrollAtPress);
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText() && !source->text().isEmpty() && !isReadOnly();
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    // Qt's own insertion reads rich text and other formats first, and a clipboard that
    // offers no format at all (an X clipboard that nobody owns) crashes it.
    if (!canInsertFromMimeData(source))
        return;
    QString text = source->text();
    // A line separator would show a line break that is no text line; every break is one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar lineBreak :
         { QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator) })
        text.replace(lineBreak, QLatin1Char('\n'));
    insertPlainText(text);
    ensureCursorVisible();
}

QMimeData* TMemo::createMimeDataFromSelection() const
{
    auto* selection = new QMimeData;
    selection->setText(textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    return selection;
}

void TMemo::dragEnterEvent(QDragEnterEvent* event)
{
    event->ignore();
}

void TMemo::dragMoveEvent(QDragMoveEvent* event)
{
    event->ignore();
}

void TMemo::dropEvent(QDropEvent* event)
{
    event->ignore();
}

void TMemo::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !adjustingPalette)
        HideInactiveSelection();
}

void TMemo::HideInactiveSelection()
{
    // The text control paints a selection in the Inactive colours while it lacks the focus.
    QPalette hidden = palette();
    hidden.setBrush(QPalette::Inactive, QPalette::Highlight,
                    hidden.brush(QPalette::Inactive, QPalette::Base));
    hidden.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                    hidden.brush(QPalette::Inactive, QPalette::Text));
    adjustingPalette = true;
    setPalette(hidden);
    adjustingPalette = false;
}

} // namespace components
