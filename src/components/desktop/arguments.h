// The command line that the program hands on to Qt: only what a desktop needs to start it.
#pragma once

namespace components {

// Keeps argv[0] and the arguments that put the window on its desktop, "-platform name",
// "-display name" and a session manager's "-session id" (each also with "--"), and removes
// every other argument from argc and argv: Qt's options that would mirror the window, place it
// or size it, and anything else, which the program does not read.
void KeepDesktopArguments(int& argc, char** argv);

} // namespace components
