// What the program changes of Qt's own defaults for the desktop it starts on, all in one place.
#include "platformdefaults.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>

namespace components {

namespace {

    // The environment variables set here, to be taken back.
    QList<QByteArray> defaultsSet;

    void SetDefault(const char* name, const char* value)
    {
        if (qEnvironmentVariableIsSet(name))
            return;
        qputenv(name, value);
        defaultsSet.append(name);
    }

    bool OnGnome()
    {
        const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").toLower().split(':');
        return desktops.contains("gnome");
    }

} // namespace

void ChoosePlatformDefaults()
{
    // Qt's Wayland platform asks for its OpenGL (EGL) buffer integration as it shows the first
    // window, only to learn whether it may draw a title bar of its own; the window never draws
    // with OpenGL. Loading it maps Mesa: on Qt 6.4.2, Debian 12, under weston's headless
    // backend, peak memory 87 MiB against 32 MiB on X11, llvmpipe's libLLVM alone 46 MiB (see
    // it in /proc/PID/maps: libEGL_mesa, swrast_dri, libLLVM). Qt 6.4 draws its title bar only
    // with that integration, and asks for nothing else of it while its own title bar is off:
    // so it is off, the one setting that keeps the integration out without a warning
    // (QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none prints two). A compositor that draws title
    // bars itself (KWin, wlroots) frames the window as before. GNOME's mutter draws none for
    // Wayland clients, so there Qt's own is kept; under weston the window has no title bar.
    // A user who names the buffer integration
    // keeps it and Qt's title bar with it; QT_WAYLAND_DISABLE_WINDOWDECORATION=0 brings the
    // title bar back anywhere.
    if (QGuiApplication::platformName() == QLatin1String("wayland")
        && !qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION") && !OnGnome())
        SetDefault("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
}

void ForgetPlatformDefaults()
{
    for (const QByteArray& name : defaultsSet)
        qunsetenv(name.constData());
    defaultsSet.clear();
}

} // namespace components
