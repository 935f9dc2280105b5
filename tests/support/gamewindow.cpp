// Test fixture: the real main window, shown offscreen and set up by its first activation.
#include "gamewindow.h"
#include "input.h"

#include "components/ansistring.h"

#include <QTest>
#include <QtGlobal>

namespace testing {

GameWindow::GameWindow()
    : window(std::make_unique<TForm1>())
{
    // The order matters: the window must be visible before it can become active, and its first
    // activation is what sets the game up. A test that went on without it would run on an
    // unprepared form, so a failed wait ends the whole program.
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        qFatal("the main window did not become active");
}

GameWindow::~GameWindow() = default;

QPoint GameWindow::MemoPoint(int line, int column) const
{
    return MemoLinePoint(*window->Memo1, line, column);
}

void GameWindow::ClickMemoLine(int line, int column, Qt::KeyboardModifiers modifiers)
{
    // Mouse events go to the viewport, the child widget that receives them in a Qt scroll area,
    // and the point is used in its coordinates.
    QTest::mouseClick(window->Memo1->viewport(), Qt::LeftButton, modifiers,
                      MemoPoint(line, column));
}

QPoint GameWindow::CellPoint(int col, int row) const
{
    return window->StringGrid1->CellRect(col, row).center();
}

void GameWindow::ClickCell(int col, int row, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(window->StringGrid1->viewport(), Qt::LeftButton, modifiers,
                      CellPoint(col, row));
}

void GameWindow::DoubleClickCell(int col, int row)
{
    QWidget* viewport = window->StringGrid1->viewport();
    const QPoint point = CellPoint(col, row);
    testing::DoubleClick(viewport, point);
}

void GameWindow::TurnWheel(int notches)
{
    QWidget* viewport = window->StringGrid1->viewport();
    // The qualifier is needed: inside this class the plain name finds the one-argument member,
    // which hides the helper of the same name.
    testing::TurnWheel(viewport, viewport->rect().center(), notches);
}

void GameWindow::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Keys go where a keyboard would send them, to the widget with the focus, so what a key does
    // depends on the clicks before it. The window gets them when nothing has the focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QTest::keyClick(target, key, modifiers);
}

std::vector<std::string> GameWindow::Memo1Lines() const
{
    std::vector<std::string> lines;
    for (int i = 0; i < window->Memo1->Lines().Count(); ++i)
        lines.push_back(window->Memo1->Lines().Strings(i));
    return lines;
}

std::vector<std::string> GameWindow::Memo2Lines() const
{
    std::vector<std::string> lines;
    for (int i = 0; i < window->Memo2->Lines().Count(); ++i)
        lines.push_back(window->Memo2->Lines().Strings(i));
    return lines;
}

std::vector<std::string> GameWindow::ResultLines() const
{
    const std::vector<std::string> lines = Memo2Lines();
    Q_ASSERT(lines.size() >= 5);
    return { lines.begin() + 2, lines.begin() + 5 };
}

std::vector<std::string> GameWindow::BlockList() const
{
    const std::vector<std::string> lines = Memo1Lines();
    // Edits can leave the memo shorter than the list's first line. The clamp keeps the start
    // inside the copy: with a start of 15 and ten lines left it becomes 10, and the block list is
    // empty.
    const auto start
        = static_cast<std::size_t>(std::clamp(window->BlockListStart(), 0, int(lines.size())));
    return { lines.begin() + static_cast<std::ptrdiff_t>(start), lines.end() };
}

std::string GameWindow::BoardRow(int row) const
{
    // The cells are joined without padding, so a row has as many characters as it has columns only
    // while each cell holds exactly one.
    std::string text;
    for (int col = 0; col < window->StringGrid1->ColCount(); ++col)
        text += window->StringGrid1->Cells(col, row);
    return text;
}

BoardText GameWindow::Board() const
{
    BoardText rows;
    for (int row = 0; row < rules::BoardRows; ++row)
        rows[static_cast<std::size_t>(row)] = BoardRow(row);
    return rows;
}

void GameWindow::SetBoard(const BoardText& rows)
{
    for (int row = 0; row < rules::BoardRows; ++row) {
        const std::string& text = rows[static_cast<std::size_t>(row)];
        // Each row needs exactly one character a column, with spaces for empty cells. The cells
        // are then written directly, without a mouse or key event.
        Q_ASSERT(text.size() == std::size_t(rules::BoardCols));
        for (int col = 0; col < rules::BoardCols; ++col)
            window->StringGrid1->SetCells(col, row,
                                          std::string(1, text[static_cast<std::size_t>(col)]));
    }
}

void GameWindow::SetMemo1(const std::vector<std::string>& lines)
{
    QString text;
    for (const std::string& line : lines)
        text += components::FromAnsi(line) + QLatin1Char('\n');
    // Every line gets a line break, the last one too. setPlainText replaces the whole text and
    // clears the undo history, so Ctrl+Z cannot bring back what was there before.
    window->Memo1->setPlainText(text);
}

} // namespace testing
