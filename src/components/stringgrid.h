// A grid of one-line text cells with a current cell, raising OnClick when it is chosen.
#pragma once

#include <QTableView>
#include <memory>
#include <string>

class QAccessibleInterface;

namespace components {

class TGridCells;
class TWheelRouter;
struct TGridGeometry;

// Cells are addressed (column, row), both from 0; a new cell holds "". A screen reader hears a
// cell as its text, or "empty" for a blank one, and the current cell with its place before
// that, counted from 1 as a player counts: whole as the grid takes the focus ("row 2, column
// 5, empty"), then the part that a move changed ("column 6, empty" on a move right, "row 3,
// empty" on one down); no headers, since none are shown. Every row and column
// is shown at once: the grid never scrolls, and nothing but the player's choices below and
// the program move its current cell.
//
// OnClick is raised: at the release of the left button after a press on a cell, which makes
// that cell current (with Shift held the current cell stays and only the selection
// stretches); when an arrow key, Home, End, Page Up or Page Down, alone or with Ctrl, moves
// the current cell, or a digit from 1 (of the main keyboard or the keypad, with no modifier)
// moves it to the last column of the row it counts, if the grid has that row; and for each wheel
// notch that moves it a row while the grid has the focus, wherever over its window the pointer is.
// The second press of a double click and the right button raise nothing. OnChooseKey is raised by
// Space or Enter (either Enter key) with no modifier (ChooseKey), once per press, for the current
// cell, which stays where it is. While the grid lacks the focus the wheel is left to the control
// under the pointer, and over the grid does nothing.
class TStringGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)

public:
    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    int ColCount() const;
    int RowCount() const;
    void SetColCount(int count);
    void SetRowCount(int count);
    int DefaultColWidth() const { return colWidth; }
    int DefaultRowHeight() const { return rowHeight; }
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);

    // A read outside the grid gives ""; a write there throws std::out_of_range.
    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& text);

    int Col() const { return current.x(); }
    int Row() const { return current.y(); }
    // The selected cells, (column, row): the current cell, or the rectangle from it to the
    // corner that Shift or a drag stretched the selection to.
    QRect Selection() const;

    // The rectangle on screen of cell (col, row), in viewport coordinates.
    QRect CellRect(int col, int row) const;

    void keyboardSearch(const QString& search) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& position) const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the cells stand on the viewport now, at its scale.
    TGridGeometry Geometry() const;
    QPoint Clamped(QPoint cell) const;
    // The cell's name says the part of its place that changed, or all of it with wholePlace.
    void MoveCurrent(QPoint cell, bool wholePlace = false);
    void StretchSelection(QPoint corner);
    void ApplySectionSizes();
    void SayCurrentCell();
    QAccessibleInterface* AccessibleCell(QPoint cell) const;
    // Tells a screen reader that the cell's name changed, when one listens.
    void TellRenamed(QPoint cell);

    TGridCells* cells;
    // Destroyed with the grid's members, before the view's own destructor: while the grid it
    // hands the wheel to is whole.
    std::unique_ptr<TWheelRouter> wheelRouter;
    QPoint current { 0, 0 };
    QPoint anchor { 0, 0 };
    int colWidth = 64;
    int rowHeight = 24;
    int wheelRemainder = 0;
    bool leftPressed = false;
    // Set by a press that takes the focus, for the move it makes.
    bool wholePlaceAtPress = false;
};

} // namespace components
