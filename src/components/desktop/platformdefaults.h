// What the program changes of Qt's own defaults for the desktop it starts on, all in one place.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPalette>
#include <QStringView>

namespace components {

// Whether the desktop is GNOME's, by XDG_CURRENT_DESKTOP ("ubuntu:GNOME" included).
bool OnGnome();

// Whether the platform plugin is one of Qt's Wayland plugins ("wayland", "wayland-egl", ...):
// by its name, that of the plugin loaded, never the list it was chosen from
// ("xcb;wayland"). Without an application, no plugin is loaded: not on Wayland.
bool OnWayland(QStringView platformName);
// The same for the plugin that the application runs on.
bool OnWayland();

// The palette of a dark desktop style: qt6ct's "darker" colour scheme, whose contrast the
// colour tests check.
QPalette DarkPalette();

// The defaults of one start of the program, from before the Qt application is made until its
// first window is shown. Each default is one that the user has not set: a choice of the
// user's is kept as it is.
class TPlatformDefaults {
public:
    // Called before the Qt application is made.
    void ChooseStartDefaults();

    // Called once the Qt application exists, before its first window is shown. Where the
    // desktop's theme is left out, reads the desktop's style, and follows its changes for as
    // long as the application runs.
    void ChoosePlatformDefaults();

    // Called once the first window is shown, when Qt has read the defaults: takes them out of
    // the environment again, so that no program started from the game (the web browser)
    // inherits them.
    void ForgetPlatformDefaults();

private:
    void SetDefault(const char* name, const char* value);

    // The environment variables set here, to be taken back.
    QList<QByteArray> defaultsSet;
    // Whether the desktop's own theme is left out (see ChooseStartDefaults).
    bool desktopThemeLeftOut = false;
};

} // namespace components
