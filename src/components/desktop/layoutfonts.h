// The fonts that the layout is measured in, drawn with their own metrics on every desktop.
#pragma once

namespace components {

// Where the desktop has no face of the layout's family (Arial) and none made to its measures,
// lets the program's own copy of a metric-compatible face (Liberation Sans, regular and bold)
// stand in for it, so that every text keeps the place the layout gives it; elsewhere changes
// nothing. Needs the Qt application; later calls do nothing.
void ProvideLayoutFonts();

} // namespace components
