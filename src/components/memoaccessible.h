// What a screen reader reads of a memo: its text, caret, selection and where each character is.
#pragma once

#include <QAccessibleWidget>

class QTextCursor;

namespace components {

class TMemo;

// Qt's own interface for a plain text edit places every character as if its block stood at
// the top of the view, moved by scrolling as many pixels as lines were scrolled, and finds no
// character at any point. This one takes both from the memo's own layout, scrolled as it is
// painted. (Qt's bridge makes a range's rectangle from its characters and the one after it.)
// Seen on Qt 6.4.2, Debian 12, and still on Qt 6.8.2, Debian 13: with TMemo's constructor not
// calling Install(), build/tests/components/tst_memoaccessible finds no character (-1) at the
// middle of the first one, and places the characters of a scrolled memo outside its view.
class TMemoAccessible final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit TMemoAccessible(TMemo* memo);

    // Makes every memo offer this interface; later calls do nothing.
    static void Install();

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;

    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;

    // In screen coordinates. The line break of a line, and the end of the text, stand after the
    // line's last character, as wide as a space: where the caret goes for a click there.
    QRect characterRect(int offset) const override;
    // The character whose rectangle holds the point, or -1.
    int offsetAtPoint(const QPoint& point) const override;

    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    using QAccessibleWidget::text;

private:
    TMemo* Memo() const;
    QTextCursor CursorAt(int offset) const;
    QTextCursor CursorOver(int startOffset, int endOffset) const;
    // Every write of a screen reader's: puts text in place of the range through the memo's one
    // insertion, as one step of the player's undo; in a read-only memo, nothing.
    void Write(int startOffset, int endOffset, const QString& text);
};

// While one lives, a move of the memo's caret or selection that the program makes (its own
// highlight moved, or gone with the line it stood on) is not told to a screen reader: the
// program's highlight is no selection of the player's, whose moves are told as before. Seen
// with Orca 43 on Qt 6.4.2, Debian 12: without it, e2e_orca_speech hears "YST", "selected"
// for a pick, as Orca 43 compares the selection at each caret move, and "Text unselected."
// when the player's caret then leaves the line. Orca 48.1 on Qt 6.8.2, Debian 13, says
// neither without it; kept there for the same reason of the program's.
class TProgramSelection {
public:
    explicit TProgramSelection(const TMemo& memo);
    ~TProgramSelection();
    TProgramSelection(const TProgramSelection&) = delete;
    TProgramSelection& operator=(const TProgramSelection&) = delete;

private:
    const TMemo& memo;
};

} // namespace components
