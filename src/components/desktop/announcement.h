// Telling a screen reader what a step of play did, in the program's own words.
#pragma once

#include <functional>
#include <string>

namespace components {

// Says text through the desktop's screen reader, when one listens, and does nothing otherwise;
// the keyboard focus stays where it is. Qt 6.8 has an announcement for screen readers, which
// this is there. Qt 6.4 has none, and its name and description changes reach them without
// their text; what a screen reader does speak as it comes is a notification that is shown.
// So there the words are the name of a notification in a status bar of the focused control's
// window, shown anew for each. (Seen on Qt 6.4.2, Debian 12: QAccessibleAnnouncementEvent is not
// declared; a description change alone is not spoken by Orca 43.) Words said while no control of
// the program has the focus, as between a message box closing and its window being active again,
// are said once a control has it.
void Announce(const std::string& text);

// Test seam: while set, the observer is called with the text of every Announce that says
// something, whether or not a screen reader listens, before it is said.
using AnnouncementObserver = std::function<void(const std::string& text)>;
void SetAnnouncementObserver(AnnouncementObserver observer);

} // namespace components
