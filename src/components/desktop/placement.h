// Where the program's window opens on a desktop of one or several monitors.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace components {

// The top-left corner for a window's frame of the given size, given the work areas of the
// desktop's monitors (in the desktop's order, the primary first) and the monitor that holds
// the pointer (an index into them, or -1). Centred on the pointer's monitor if its work area
// can hold the frame whole, else on the first that can; where none can, at the top-left of
// the pointer's work area (the first monitor's without one), so that the title bar and its
// close button stay on the screen. With no monitor at all: (0, 0).
QPoint FramePosition(QSize frame, const std::vector<QRect>& workAreas, int pointerMonitor);

} // namespace components
