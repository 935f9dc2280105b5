// Where the program's window opens on a desktop of one or several monitors.
#include "placement.h"

namespace components {

QPoint FramePosition(QSize frame, const std::vector<QRect>& workAreas, int pointerMonitor)
{
    // The fallback to index 0 below needs at least one area.
    if (workAreas.empty())
        return {};
    const auto holds = [&](const QRect& area) {
        return frame.width() <= area.width() && frame.height() <= area.height();
    };
    // The area's own origin counts: an 800x600 frame in a 1920x1040 area at (1920, 0) lands at
    // (2480, 220).
    const auto centred = [&](const QRect& area) {
        return QPoint(area.x() + (area.width() - frame.width()) / 2,
                      area.y() + (area.height() - frame.height()) / 2);
    };
    // Checked while still signed: -1 cast to size_t would be a huge index.
    const bool onAMonitor = pointerMonitor >= 0 && pointerMonitor < int(workAreas.size());
    const QRect& pointerArea = workAreas[onAMonitor ? std::size_t(pointerMonitor) : 0];
    if (holds(pointerArea))
        return centred(pointerArea);
    for (const QRect& area : workAreas) {
        if (holds(area))
            return centred(area);
    }
    // Centring here would push the top off: a frame 1200 high in 1040 starts 80 above the area.
    return pointerArea.topLeft();
}

} // namespace components
