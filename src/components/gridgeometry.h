// Where the cells of a grid stand and which cell a point is on, at any scale of the desktop.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace components {

// A grid of cols by rows cells, counted (column, row) from 0, each followed by a grid line one
// layout pixel wide, the first at the corner of the viewport: the grid never scrolls. Lengths
// and positions are in the viewport's layout pixels unless named for the screen's; ratio is
// the screen pixels to a layout pixel.
struct TGridGeometry {
    int cols = 0;
    int rows = 0;
    int colWidth = 0;
    int rowHeight = 0;
    qreal ratio = 1;

    // Where a column or row with its line would take a fractional number of screen pixels (a
    // desktop scaled by 1.25 or 1.5), its grid lines would stand unevenly. The grid is then
    // drawn in screen pixels, each column and row the same whole number of them, its size
    // scaled and rounded down so that every cell still fits where it fits at 96 dpi. The pitch
    // is empty where layout pixels serve, at a whole scale.
    QSize ScreenPitch() const;
    bool DrawnInScreenPixels() const { return !ScreenPitch().isEmpty(); }
    // At a screen pitch: the grid line's width, and a cell's rectangle without its line, in
    // screen pixels.
    int ScreenLineWidth() const;
    QRect ScreenCellRect(int col, int row) const;

    // The cell's rectangle without its line; at a screen pitch, the layout pixels that cover
    // its screen pixels, so that repainting it is whole. Null for a cell outside the grid.
    QRect CellRect(int col, int row) const;
    // The cell drawn under a position, its line included; (-1, -1) where no cell is.
    QPoint CellAt(QPointF position) const;

    bool Contains(int col, int row) const
    {
        return col >= 0 && col < cols && row >= 0 && row < rows;
    }
};

} // namespace components
