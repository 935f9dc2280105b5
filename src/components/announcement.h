// Telling a screen reader what a step of play did, in the program's own words.
#pragma once

#include <string>

namespace components {

// Says text through the desktop's screen reader, when one listens, and does nothing otherwise;
// the keyboard focus stays where it is. Qt 6.4 has no announcement for the desktop's screen
// readers, and its name and description changes reach them without their text: what a
// screen reader does present is an object that takes the focus. So the words join the name of
// the focused TStringGrid's current cell, or the description of another focused control, until
// the focus moves on, and that object is offered to the screen reader as a new one, focused.
void Announce(const std::string& text);

} // namespace components
