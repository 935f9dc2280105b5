// A multi-line edit box whose text the program reads and changes line by line.
#pragma once

#include "stringlist.h"

#include <QPlainTextEdit>

namespace components {

class TMemo;

// Text as the memo takes it in, from every route: each line break of whatever kind (CR LF, CR,
// LF, VT, FF, NEL, the line and paragraph separators) becomes the break between two text lines,
// so that every line the player sees is a line the program counts.
QString WithTextLineBreaks(QString text);

// The memo's text lines. Count() does not count the empty line after a final line break;
// a read outside 0..Count()-1 gives "", and a write there changes nothing. Changes made
// through these lines never enter the memo's undo history.
class TMemoLines final : public TStrings {
public:
    explicit TMemoLines(TMemo& memo);

    int Count() const override;
    std::string Strings(int index) const override;
    void SetStrings(int index, const std::string& text) override;
    // 0 <= index < Count(): text becomes line index; from Count() on it is added last;
    // a negative index changes nothing.
    void Insert(int index, const std::string& text) override;
    // Removes the line and its line break; outside 0..Count()-1 nothing changes.
    void Delete(int index) override;

private:
    TMemo& memo;
};

// Messages that map between character positions and line numbers.
enum TMemoMessage : unsigned {
    EM_LINEINDEX = 0x00BB, // wParam: line; result: position of its first character, or -1
    EM_LINEFROMCHAR = 0x00C9, // wParam: position; result: the line that holds it
};

// Lines. A position counts every character of the text, each line break as one. Lines are the
// text's own lines, the same for every member, even where word wrap shows one on several rows.
// Text that is typed, pasted or written by a screen reader goes in through one insertion,
// InsertText; what an input method commits goes in through Qt's own. Both make each line break
// of any kind a break between text lines (WithTextLineBreaks).
//
// Clicks and keys. OnClick is raised at the release of the left button over the memo after a
// press on it, once for a double click, and never from the keyboard. OnChooseKey is raised for
// Ctrl+Enter (either Enter key; ChooseKey), once per press however long it is held, and the key
// types nothing. A press never scrolls the text under the pointer, and both presses of a double
// click go to the text that the first was on, whatever the program scrolled into view between
// them. The selection shows only while the memo has the focus.
//
// Composition. An input method's composition ends where it was typed before a press, a move of
// the caret, or an edit by the program or a screen reader acts: the input method commits it
// there, or else the memo drops it. When ibus then commits the same text once more, wherever
// the focus has gone, that echo is dropped (TCompositionEcho).
//
// Clipboard. It is plain text both ways. A paste (Ctrl+V, Shift+Insert, a middle click, the
// context menu) inserts the clipboard's text form as the player's own edit, its line breaks of
// every kind as text lines; a clipboard without a text form, or with none at all, pastes
// nothing. A press on the selection starts a new selection, never a drag of its text, and the
// memo takes no drop. The context menu is the standard edit menu; its Undo and Redo reach only
// the player's edits, as Ctrl+Z does.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent = nullptr);
    ~TMemo() override;

    TMemoLines& Lines() { return lines; }
    const TMemoLines& Lines() const { return lines; }

    int SelStart() const;
    // Puts the caret at position (clamped to the text) with nothing selected.
    void SetSelStart(int position);
    // Selects length characters from the selection's start and scrolls them into view.
    void SetSelLength(int length);
    void SetFocus();
    // How far apart its rows of text stand, in layout pixels: its font's ascent, descent and
    // line gap, rounded up to whole pixels.
    int LinePitch() const;
    // The point of the viewport, moved up into its row's letters where it lies in the line gap
    // below them, which belongs to the same row; elsewhere the point itself.
    QPointF InRow(QPointF point) const;
    long Perform(TMemoMessage message, long wParam, long lParam) const;

    // The one insertion: puts text in place of the cursor's selection as the player's own
    // edit, with its line breaks as text lines.
    void InsertText(QTextCursor& cursor, const QString& text);
    // Ends the input method's composition, if any, where it was typed.
    void EndComposition();

protected:
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void InsertAtCaret(const QString& text);
    // The input method's composition at the caret, or "".
    QString Composition() const;
    bool SelectionToHide() const;
    void HideInactiveSelection();

    TMemoLines lines;
    bool leftPressed = false;
    bool adjustingPalette = false;
    // The palette that the memo is given, and whether a selection is hidden from it.
    QPalette shownPalette;
    bool selectionHidden = false;
    // The application's focus changes, followed until the memo's own destructor: a widget's
    // destructor still moves the focus away, when the memo is no longer whole.
    QMetaObject::Connection focusFollower;
    int scrollAtPress = 0;
};

} // namespace components
