// Test fixture: the real main window, shown offscreen and set up by its first activation,
// with helpers that drive it by real mouse, key and wheel events.
#pragma once

#include "U_Quillaby.h"
#include "puzzle.h"

#include <QPoint>
#include <memory>
#include <string>
#include <vector>

namespace testing {

class GameWindow {
public:
    // Builds TForm1, shows it and waits until its activation has set the board up.
    GameWindow();
    ~GameWindow();

    TForm1& Form() { return *window; }

    // A left click on the letters of a line of Memo1 (or at a column of it).
    void ClickMemoLine(int line, int column = 1, Qt::KeyboardModifiers modifiers = {});
    // A point on the character at column of a line of Memo1, in its viewport (MemoLinePoint).
    QPoint MemoPoint(int line, int column) const;
    // A left click on the centre of a board cell.
    void ClickCell(int col, int row, Qt::KeyboardModifiers modifiers = {});
    QPoint CellPoint(int col, int row) const;
    // A real double click: press, release, double click, release.
    void DoubleClickCell(int col, int row);
    // One wheel notch per step: positive away from the player, negative towards.
    void TurnWheel(int notches);
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

    // The lines of Memo1 from the block list's start on.
    std::vector<std::string> BlockList() const;
    std::vector<std::string> Memo1Lines() const;
    std::vector<std::string> Memo2Lines() const;
    // Lines 2 to 4 of Memo2, where scoring writes its counts.
    std::vector<std::string> ResultLines() const;
    // The nine cell texts of a row, joined.
    std::string BoardRow(int row) const;
    BoardText Board() const;
    // Writes six rows of nine characters into the cells (a test fixture, not a player move).
    void SetBoard(const BoardText& rows);
    // Replaces the whole text of Memo1, one line each, with a final line break.
    void SetMemo1(const std::vector<std::string>& lines);

private:
    std::unique_ptr<TForm1> window;
};

} // namespace testing
