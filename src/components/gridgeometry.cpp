// Where the cells of a grid stand and which cell a point is on, at any scale of the desktop.
#include "gridgeometry.h"

#include "screenpixels.h"

#include <algorithm>
#include <cmath>

namespace components {

QSize TGridGeometry::ScreenPitch() const
{
    const qreal width = (colWidth + 1) * ratio;
    const qreal height = (rowHeight + 1) * ratio;
    if (IsWholeScreenPixels(width) && IsWholeScreenPixels(height))
        return {};
    return { WholeScreenPixelsIn(width), WholeScreenPixelsIn(height) };
}

int TGridGeometry::ScreenLineWidth() const
{
    return std::max(1, static_cast<int>(std::lround(ratio)));
}

QRect TGridGeometry::ScreenCellRect(int col, int row) const
{
    const QSize pitch = ScreenPitch();
    const int line = ScreenLineWidth();
    return { col * pitch.width(), row * pitch.height(), pitch.width() - line,
             pitch.height() - line };
}

QRect TGridGeometry::CellRect(int col, int row) const
{
    if (!Contains(col, row))
        return {};
    if (!DrawnInScreenPixels())
        return { col * (colWidth + 1), row * (rowHeight + 1), colWidth, rowHeight };
    const QRect screen = ScreenCellRect(col, row);
    return QRectF(screen.x() / ratio, screen.y() / ratio, screen.width() / ratio,
                  screen.height() / ratio)
        .toAlignedRect();
}

QPoint TGridGeometry::CellAt(QPointF position) const
{
    if (position.x() < 0 || position.y() < 0)
        return { -1, -1 };
    const QSize pitch = ScreenPitch();
    int col = 0;
    int row = 0;
    if (pitch.isEmpty()) {
        // The layout pixel under the position, as the pointer's position is counted.
        col = static_cast<int>(std::floor(position.x())) / (colWidth + 1);
        row = static_cast<int>(std::floor(position.y())) / (rowHeight + 1);
    } else {
        // The cell is the one drawn on the screen pixel under the position. A position in whole
        // layout pixels (X11 gives the pointer's so) stands for the screen pixels under that
        // layout pixel's middle; a fractional one for the screen pixel at it, whose corner
        // comes back from layout pixels a hair short of its whole number.
        const bool whole
            = position.x() == std::floor(position.x()) && position.y() == std::floor(position.y());
        const auto screenPixel = [this, whole](qreal layout) {
            return WholeScreenPixelsIn((whole ? layout + 0.5 : layout) * ratio);
        };
        col = screenPixel(position.x()) / pitch.width();
        row = screenPixel(position.y()) / pitch.height();
    }
    return Contains(col, row) ? QPoint(col, row) : QPoint(-1, -1);
}

} // namespace components
