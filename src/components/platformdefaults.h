// What the program changes of Qt's own defaults for the desktop it starts on, all in one place.
#pragma once

namespace components {

// Called before the Qt application is made.
void ChooseStartDefaults();

// Called once the Qt application exists, before its first window is shown. Each default is
// one that the user has not set: a choice of the user's is kept as it is.
void ChoosePlatformDefaults();

// Called once the first window is shown, when Qt has read the defaults: takes them out of the
// environment again, so that no program started from the game (the web browser) inherits them.
void ForgetPlatformDefaults();

} // namespace components
