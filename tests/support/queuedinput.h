// Test helper: input as the window system delivers it. QTest sends its events straight to a
// widget; these are queued in Qt's window-system queue instead, so that only an event loop
// hands them on, as with a real mouse, keyboard or wheel, and a loop that holds the player's
// input back leaves them waiting.
#pragma once

#include <QPoint>
#include <Qt>

class QMimeData;
class QWidget;

namespace testing {

// A left press and release at point, in widget's coordinates.
void QueueClick(QWidget* widget, QPoint point);
// A press and release of key, to the window that has the keyboard focus.
void QueueKey(QWidget* window, Qt::Key key);
// One wheel notch at point: positive away from the player, negative towards.
void QueueWheel(QWidget* widget, QPoint point, int notches);
// Data dragged in from another program over point and dropped there, as the window system
// hands a drag to the window under the pointer: delivered at once, not queued. Says whether the
// drop was accepted.
bool DropFromOutside(QWidget* widget, QPoint point, const QMimeData& data);
// Whether input or other window-system events are still waiting in the queue.
bool WindowSystemEventsQueued();

} // namespace testing
