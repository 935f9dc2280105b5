// Telling a screen reader what a step of play did, in the program's own words.
#pragma once

#include <functional>
#include <string>

namespace components {

// Says text through the desktop's screen reader, when one listens, and does nothing otherwise;
// the keyboard focus stays where it is. Qt 6.8 has an announcement for screen readers, which
// this is there. Qt 6.4 has none, and its name and description changes reach them without
// their text: what a screen reader does present is an object that takes the focus. So there
// the words join the name of the focused TStringGrid's current cell, or the description of
// another focused control, until the focus moves on, and that object is offered to the screen
// reader as a new one, focused. (Seen on Qt 6.4.2, Debian 12: QAccessibleAnnouncementEvent
// is not declared; a description change alone is not spoken by Orca 43.)
void Announce(const std::string& text);

// Test seam: while set, the observer is called with the text of every Announce that says
// something, whether or not a screen reader listens, before it is said.
using AnnouncementObserver = std::function<void(const std::string& text)>;
void SetAnnouncementObserver(AnnouncementObserver observer);

} // namespace components
