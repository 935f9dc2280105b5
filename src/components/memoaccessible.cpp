// What a screen reader reads of a memo: its text, caret, selection and where each character is.
#include "memoaccessible.h"

#include "memo.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

namespace components {

namespace {

    // Qt offers every object without an interface to this factory. The null answer for anything
    // but a memo lets Qt go on to other factories and its own interfaces.
    QAccessibleInterface* MemoAccessibility(const QString& /*className*/, QObject* object)
    {
        if (auto* memo = qobject_cast<TMemo*>(object))
            return new TMemoAccessible(memo);
        return nullptr;
    }

    // The memos whose selection the program is changing now.
    std::vector<const QObject*>& ProgramSelections()
    {
        static std::vector<const QObject*> memos;
        return memos;
    }

    QAccessible::UpdateHandler outerHandler = nullptr;

    // Qt's text control tells every move of its caret and change of its selection as it
    // happens, from within the call that made it; there is no telling the program's apart but
    // by when it comes. (Re-entering updateAccessibility runs a table's model change twice: no
    // item view of the program inserts or removes rows.)
    void PassOnUnlessTheProgramsSelection(QAccessibleEvent* event)
    {
        const std::vector<const QObject*>& quiet = ProgramSelections();
        const bool moved = event->type() == QAccessible::TextSelectionChanged
            || event->type() == QAccessible::TextCaretMoved;
        if (moved && std::find(quiet.begin(), quiet.end(), event->object()) != quiet.end())
            return;
        if (outerHandler) {
            outerHandler(event);
            return;
        }
        // To the platform's bridge, which takes what no handler does.
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(PassOnUnlessTheProgramsSelection);
    }

    // A character's left and right edges on its line, in the block's layout coordinates.
    std::pair<qreal, qreal> Edges(const QTextLine& line, int positionInBlock)
    {
        const qreal leading = line.cursorToX(positionInBlock, QTextLine::Leading);
        const qreal trailing = line.cursorToX(positionInBlock, QTextLine::Trailing);
        // Where text runs right to left the leading edge is the right one, so the two are sorted.
        // minmax gives references to the locals; the return type copies the values before they go.
        return std::minmax(leading, trailing);
    }

} // namespace

TMemoAccessible::TMemoAccessible(TMemo* memo)
    : QAccessibleWidget(memo, QAccessible::EditableText)
{
}

void TMemoAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(MemoAccessibility);
        outerHandler = QAccessible::installUpdateHandler(PassOnUnlessTheProgramsSelection);
        return true;
    }();
    Q_UNUSED(installed);
}

TMemo* TMemoAccessible::Memo() const
{
    // The cast holds because the constructor takes nothing but a TMemo.
    return static_cast<TMemo*>(widget());
}

QTextCursor TMemoAccessible::CursorAt(int offset) const
{
    QTextCursor cursor(Memo()->document());
    // Offsets outside the text move to its nearest end, -1 to 0 for instance. textBeforeOffset
    // relies on this when it steps back from the first unit.
    cursor.setPosition(std::clamp(offset, 0, characterCount()));
    return cursor;
}

QTextCursor TMemoAccessible::CursorOver(int startOffset, int endOffset) const
{
    // The anchor stands at the start and the position at the end. Offsets given in reverse select
    // the same text, with the caret at its lower end.
    QTextCursor cursor = CursorAt(startOffset);
    cursor.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
    return cursor;
}

QString TMemoAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return Memo()->toPlainText();
    return QAccessibleWidget::text(t);
}

void TMemoAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    Write(0, characterCount(), text);
}

QAccessible::State TMemoAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.multiLine = true;
    if (Memo()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    return state;
}

void* TMemoAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Each base lies at its own address within the object, and the caller gets a bare void*.
    // Without these casts it would use the wrong part of the object.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void TMemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    const QTextCursor cursor = Memo()->textCursor();
    // A memo has at most one selection, index 0; any other index, or no selection, gives 0 and 0.
    // A selection dragged from 9 back to 4 is still told as 4 to 9.
    const bool selected = selectionIndex == 0 && cursor.hasSelection();
    *startOffset = selected ? cursor.selectionStart() : 0;
    *endOffset = selected ? cursor.selectionEnd() : 0;
}

int TMemoAccessible::selectionCount() const
{
    return Memo()->textCursor().hasSelection() ? 1 : 0;
}

void TMemoAccessible::addSelection(int startOffset, int endOffset)
{
    // With one selection at most, adding one replaces the one that is there.
    setSelection(0, startOffset, endOffset);
}

void TMemoAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    Memo()->EndComposition();
    // textCursor() gives a copy, so the change shows only once it is set back. The caret stays
    // where it was.
    QTextCursor cursor = Memo()->textCursor();
    cursor.clearSelection();
    Memo()->setTextCursor(cursor);
}

void TMemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    Memo()->EndComposition();
    Memo()->setTextCursor(CursorOver(startOffset, endOffset));
}

int TMemoAccessible::cursorPosition() const
{
    return Memo()->textCursor().position();
}

void TMemoAccessible::setCursorPosition(int position)
{
    Memo()->EndComposition();
    // The new cursor has no anchor apart from its position, so moving the caret also drops the
    // selection.
    Memo()->setTextCursor(CursorAt(position));
}

QString TMemoAccessible::text(int startOffset, int endOffset) const
{
    // Qt marks a break between blocks with U+2029 in selected text. One character replaces one, so
    // offsets into the result still match the document's.
    return CursorOver(startOffset, endOffset)
        .selectedText()
        .replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

QString TMemoAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const
{
    const auto current = QAccessible::qAccessibleTextBoundaryHelper(CursorAt(offset), boundaryType);
    // The character before the current unit's start lies in the unit before it. For single
    // characters at offset 5 the current unit is 5 to 6, so this one is 4 to 5. At the first unit
    // -1 is clamped to 0, which gives the first unit again.
    const auto before
        = QAccessible::qAccessibleTextBoundaryHelper(CursorAt(current.first - 1), boundaryType);
    *startOffset = before.first;
    *endOffset = before.second;
    return text(before.first, before.second);
}

QString TMemoAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const
{
    const auto current = QAccessible::qAccessibleTextBoundaryHelper(CursorAt(offset), boundaryType);
    // A unit's end is exclusive, so it is already an offset in the next unit.
    const auto after
        = QAccessible::qAccessibleTextBoundaryHelper(CursorAt(current.second), boundaryType);
    *startOffset = after.first;
    *endOffset = after.second;
    return text(after.first, after.second);
}

QString TMemoAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const
{
    const auto at = QAccessible::qAccessibleTextBoundaryHelper(CursorAt(offset), boundaryType);
    *startOffset = at.first;
    *endOffset = at.second;
    return text(at.first, at.second);
}

int TMemoAccessible::characterCount() const
{
    // Qt counts the separator that ends the last block too, even in an empty document. "ab", a
    // break and "cd" count 6, which makes 5 here; an empty memo gives 0.
    return Memo()->document()->characterCount() - 1;
}

QRect TMemoAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset > characterCount())
        return {};
    const QTextCursor cursor = CursorAt(offset);
    // The caret's rectangle is at the character's line as the memo paints it: its block's
    // place in the document, the wrapped line within the block, and the scrolling. Its height
    // is the line's own, which leaves out the font's line gap on Qt 6.8 (see memo.cpp):
    // the character's row is the rows' pitch high.
    const QRect caret = Memo()->cursorRect(cursor);
    const QTextBlock block = cursor.block();
    const int inBlock = offset - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    int width = QFontMetrics(Memo()->font()).horizontalAdvance(QLatin1Char(' '));
    int left = caret.x();
    if (line.isValid() && inBlock < block.length() - 1) {
        // The caret's x is the character's leading edge, rounded; the edges themselves are
        // rounded alike so that neighbours on a line neither overlap nor leave a gap.
        const auto [from, to] = Edges(line, inBlock);
        const qreal shift = caret.x() - std::round(line.cursorToX(inBlock));
        left = int(std::round(from) + shift);
        width = int(std::round(to) - std::round(from));
    }
    const QPoint topLeft = Memo()->viewport()->mapToGlobal(QPoint(left, caret.y()));
    return { topLeft, QSize(std::max(width, 1), Memo()->LinePitch()) };
}

int TMemoAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint inViewport = Memo()->viewport()->mapFromGlobal(point);
    if (!Memo()->viewport()->rect().contains(inViewport))
        return -1;
    // The nearest caret position lies at one edge of the character under the point.
    const int nearest = Memo()->cursorForPosition(Memo()->InRow(inViewport).toPoint()).position();
    for (const int offset : { nearest, nearest - 1 }) {
        if (offset >= 0 && characterRect(offset).contains(point))
            return offset;
    }
    return -1;
}

void TMemoAccessible::scrollToSubstring(int /*startIndex*/, int /*endIndex*/)
{
    // The memo scrolls only to follow the player's caret, as Qt's plain text edit has it.
}

QString TMemoAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    const int count = characterCount();
    // -2 stands for the caret and -1 for the end. The caret is looked up first, because it may
    // itself be at the end, where the last character answers instead.
    if (offset == -2)
        offset = cursorPosition();
    if (offset == -1 || offset == count)
        offset = count - 1;
    // An empty memo ends here too: its count of 0 has made the offset -1.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    const QTextBlock block = Memo()->document()->findBlock(offset);
    *startOffset = block.position();
    *endOffset = block.position() + block.length();
    // The block's format and range stand when no fragment holds the offset, as at a line break,
    // which belongs to none. Otherwise they narrow to the fragment, a run of characters in one
    // format.
    QTextCharFormat format = block.charFormat();
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        if (fragment.fragment().contains(offset)) {
            format = fragment.fragment().charFormat();
            *startOffset = std::max(fragment.fragment().position(), *startOffset);
            *endOffset = std::min(fragment.fragment().position() + fragment.fragment().length(),
                                  *endOffset);
            break;
        }
    }
    // The memo's fonts are sized in pixels: a point size is asked of the font as shown.
    const QFont font = format.font().resolve(Memo()->font());
    const QFontInfo shown(font);
    QString family = font.family();
    // The backslash comes first; later, it would double those put before the other characters. A
    // family "A:B" becomes "A\:B".
    for (const QChar special : { '\\', ':', ',', '=', ';', '"' })
        family.replace(special, QStringLiteral("\\") + special);
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;"
                          "text-align:left;text-position:baseline;")
        .arg(family)
        .arg(qRound(shown.pointSizeF()))
        .arg(font.weight() > QFont::Normal ? QStringLiteral("bold") : QStringLiteral("normal"))
        .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
}

void TMemoAccessible::deleteText(int startOffset, int endOffset)
{
    Write(startOffset, endOffset, QString());
}

void TMemoAccessible::insertText(int offset, const QString& text)
{
    Write(offset, offset, text);
}

void TMemoAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    Write(startOffset, endOffset, text);
}

TProgramSelection::TProgramSelection(const TMemo& quiet)
    : memo(quiet)
{
    ProgramSelections().push_back(&memo);
}

TProgramSelection::~TProgramSelection()
{
    std::vector<const QObject*>& quiet = ProgramSelections();
    quiet.erase(std::find(quiet.begin(), quiet.end(), &memo));
}

void TMemoAccessible::Write(int startOffset, int endOffset, const QString& text)
{
    // A read-only memo is the player's to read only, whoever asks to write.
    if (Memo()->isReadOnly())
        return;
    // The offsets are the text's as the screen reader read it, before a composition ends.
    QTextCursor cursor = CursorOver(startOffset, endOffset);
    Memo()->EndComposition();
    // An edit block of its own, or Qt's document would merge a write of one line with the
    // player's typing beside it into one undo step.
    cursor.beginEditBlock();
    Memo()->InsertText(cursor, text);
    cursor.endEditBlock();
}

} // namespace components
