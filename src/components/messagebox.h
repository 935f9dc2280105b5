// Modal message boxes: ShowMessage for the player, the error box for a failed handler.
#pragma once

#include <functional>
#include <string>

class QMessageBox;

namespace components {

// Shows text in a modal box captioned with the application title, with no icon and one
// "OK" button (Enter and Esc press it too), centred on the screen; a carriage return starts
// a new line. Returns when the box is closed, the focus back where it was.
void ShowMessage(const std::string& text);

// The same box with an error icon, for an error that escaped a handler.
void ShowErrorBox(const std::string& text);

// Test seam: while set, the observer is called once for every box, from within the box's
// own event loop once it is on screen. The observer may read the box and close it.
using MessageBoxObserver = std::function<void(QMessageBox& box)>;
void SetMessageBoxObserver(MessageBoxObserver observer);

} // namespace components
