// What the program changes of Qt's own defaults for the desktop it starts on, all in one place.
#include "platformdefaults.h"

#include <QApplication>
#include <QByteArray>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QLibraryInfo>
#include <QList>
#include <QMap>
#include <QPalette>
#include <QTimer>
#include <QVersionNumber>

namespace components {

namespace {

    const QString Portal = QStringLiteral("org.freedesktop.portal.Desktop");
    const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
    const QString PortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
    const QString Appearance = QStringLiteral("org.freedesktop.appearance");
    const QString GnomeInterface = QStringLiteral("org.gnome.desktop.interface");

    // How long, in milliseconds, the first frame waits for the portal's answer. A short wait
    // rather than none: a window shown light on a dark desktop, to turn dark a moment later,
    // would flash. A portal that is itself still starting (as at login) may take seconds:
    // the window is then shown in the default style and turns dark on the answer.
    constexpr int FirstFrameWait = 250;

    // How often, and how far apart, the follower tries to subscribe to the portal's changes.
    constexpr int SubscribeAttempts = 20;
    constexpr int SubscribeRetry = 250; // milliseconds

    // The portal's settings that tell the style, by group and key.
    using PortalValues = QMap<QString, QVariantMap>;

    enum class Style { Unknown, Light, Dark };

    bool NamesDarkTheme(const QString& theme)
    {
        return theme.endsWith(QLatin1String("-dark"), Qt::CaseInsensitive)
            || theme.endsWith(QLatin1String(":dark"), Qt::CaseInsensitive);
    }

    // The style that the player picked on the desktop, from the first source that tells:
    // the portal's colour scheme (1 dark, 2 light, 0 none), GNOME's colour scheme
    // ("prefer-dark", "prefer-light", "default") and GTK theme (a dark one ends in "-dark"),
    // as the portal offers them, and the GTK_THEME variable ("Adwaita:dark").
    Style DesktopStyle(const PortalValues& values)
    {
        const QVariant scheme = values.value(Appearance).value(QStringLiteral("color-scheme"));
        if (scheme.isValid() && scheme.toUInt() == 1)
            return Style::Dark;
        if (scheme.isValid() && scheme.toUInt() == 2)
            return Style::Light;
        const QVariantMap gnome = values.value(GnomeInterface);
        const QString gnomeScheme = gnome.value(QStringLiteral("color-scheme")).toString();
        if (gnomeScheme == QLatin1String("prefer-dark"))
            return Style::Dark;
        if (gnomeScheme == QLatin1String("prefer-light"))
            return Style::Light;
        // A GTK theme tells only when it is dark: GNOME's default theme is no choice of the
        // player's, and GTK_THEME overrides it in GTK too.
        if (NamesDarkTheme(gnome.value(QStringLiteral("gtk-theme")).toString())
            || NamesDarkTheme(qEnvironmentVariable("GTK_THEME")))
            return Style::Dark;
        return Style::Unknown;
    }

    // A value as the portal sends it, out of the variants around it.
    QVariant Unwrapped(QVariant value)
    {
        while (value.canConvert<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        return value;
    }

    // Reads the desktop's style from the portal and follows its changes, setting the
    // application's palette to match: the dark one, or back to the one it had. The colours
    // that keep each control readable follow the application's palette (KeepControlsReadable).
    class DesktopStyleFollower final : public QObject {
        Q_OBJECT

    public:
        explicit DesktopStyleFollower(QObject* parent)
            : QObject(parent)
        {
        }

        void Follow()
        {
            // GTK_THEME tells without the portal.
            Apply();
            QDBusConnection bus = QDBusConnection::sessionBus();
            if (!bus.isConnected() || !bus.interface())
                return;
            // Where no portal runs, asking it would start one, which may take seconds.
            const bool running = bus.interface()->isServiceRegistered(Portal).value();
            // Subscribed before the read, so that no change between the two is missed (but on
            // Qt 6.4, see Subscribe); a portal that starts later tells its changes too.
            if (QLibraryInfo::version() >= QVersionNumber(6, 8))
                Subscribe();
            else
                QMetaObject::invokeMethod(this, &DesktopStyleFollower::Subscribe,
                                          Qt::QueuedConnection);
            if (!running)
                return;
            // One read of both groups, and a short wait for it.
            QDBusMessage readAll = QDBusMessage::createMethodCall(
                Portal, PortalPath, PortalSettings, QStringLiteral("ReadAll"));
            readAll << QStringList { Appearance, GnomeInterface };
            const QDBusMessage reply = bus.call(readAll, QDBus::Block, FirstFrameWait);
            const QDBusError::ErrorType error = QDBusError(reply).type();
            if (reply.type() == QDBusMessage::ReplyMessage) {
                Take(reply);
            } else if (error == QDBusError::NoReply || error == QDBusError::Timeout) {
                // Late: asked again, the answer applied when it comes.
                auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(readAll), this);
                connect(watcher, &QDBusPendingCallWatcher::finished, this,
                        [this](QDBusPendingCallWatcher* answered) {
                            if (!answered->isError())
                                Take(answered->reply());
                            answered->deleteLater();
                        });
            }
        }

    public slots:
        // Public: D-Bus delivers its signals to public slots only.
        void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
        {
            if (group != Appearance && group != GnomeInterface)
                return;
            values[group][key] = Unwrapped(value.variant());
            Apply();
        }

    private:
        // Seen on Qt 6.4.2, Debian 12: QDBusConnection::connect, made before the event loop
        // runs, returned false in every start under e2e_gnome, and no change reached the slot
        // (the window kept its first style); made at once from the loop, in 4 starts of 18;
        // each next attempt held. So there it waits for the loop and is tried again until it
        // holds. On Qt 6.8.2, Debian 13, made before the loop, the changes reached the slot in
        // each of three runs of e2e_gnome.
        void Subscribe()
        {
            if (QDBusConnection::sessionBus().connect(
                    Portal, PortalPath, PortalSettings, QStringLiteral("SettingChanged"), this,
                    SLOT(SettingChanged(QString, QString, QDBusVariant))))
                return;
            if (++subscribeAttempts < SubscribeAttempts)
                QTimer::singleShot(SubscribeRetry, this, &DesktopStyleFollower::Subscribe);
        }

        // ReadAll's answer: a{sa{sv}}, the groups asked for that have settings.
        void Take(const QDBusMessage& reply)
        {
            if (reply.arguments().isEmpty())
                return;
            PortalValues read;
            reply.arguments().constFirst().value<QDBusArgument>() >> read;
            for (auto group = read.cbegin(); group != read.cend(); ++group)
                for (auto setting = group->cbegin(); setting != group->cend(); ++setting)
                    values[group.key()][setting.key()] = Unwrapped(setting.value());
            Apply();
        }

        void Apply()
        {
            const bool dark = DesktopStyle(values) == Style::Dark;
            if (dark == darkShown)
                return;
            if (dark) {
                lightPalette = QApplication::palette();
                QApplication::setPalette(DarkPalette());
            } else {
                QApplication::setPalette(lightPalette);
            }
            darkShown = dark;
        }

        PortalValues values;
        int subscribeAttempts = 0;
        bool darkShown = false;
        // The application's palette before it turned dark.
        QPalette lightPalette;
    };

} // namespace

bool OnGnome()
{
    const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").toLower().split(':');
    return desktops.contains("gnome");
}

bool OnWayland(QStringView platformName)
{
    // Qt's Wayland plugins are "wayland" and one for each buffer integration ("wayland-egl",
    // "wayland-brcm", ...); Qt lowers the name that it is given, and tells them apart so too.
    return platformName.startsWith(QLatin1String("wayland"));
}

bool OnWayland()
{
    return OnWayland(QGuiApplication::platformName());
}

QPalette DarkPalette()
{
    QPalette dark(QColor(0x42, 0x42, 0x45), QColor(0x22, 0x20, 0x20));
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        dark.setColor(group, QPalette::WindowText, Qt::white);
        dark.setColor(group, QPalette::Text, Qt::white);
        dark.setColor(group, QPalette::ButtonText, Qt::white);
        dark.setColor(group, QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
        dark.setColor(group, QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
        dark.setColor(group, QPalette::HighlightedText, QColor(0xf9, 0xf9, 0xf9));
    }
    return dark;
}

void TPlatformDefaults::SetDefault(const char* name, const char* value)
{
    if (qEnvironmentVariableIsSet(name))
        return;
    qputenv(name, value);
    defaultsSet.append(name);
}

void TPlatformDefaults::ChooseStartDefaults()
{
    // On GNOME Qt loads its GTK 3 theme where Debian's qt6-gtk-platformtheme is installed (as
    // Debian's Qt recommends it), and GTK with it: on Qt 6.4.2, Debian 12, on Xvfb, peak memory
    // 97.8 MiB against 32.5 MiB (GDK brings up Mesa's OpenGL for nothing), and GTK's own
    // accessibility bridge lists the program a second time, empty. The window looks the same
    // without it. Qt tries that theme before any of its own unless the desktop's settings are
    // left out, so they are; what the player would see of them, a dark style, the program
    // reads itself (see ChoosePlatformDefaults). See it with XDG_CURRENT_DESKTOP=GNOME
    // quillaby: /proc/PID/maps lists libgtk-3. A theme that the user names is kept. Still so on
    // Qt 6.8.2, Debian 13: 101.8 MiB against 34.4 MiB, two accessible applications. Qt 6.8
    // reads the desktop's colour scheme itself, but not with the desktop's settings left out:
    // there QStyleHints::colorScheme() stays unknown under a portal that says dark, so the
    // program reads the dark style itself on both.
    if (OnGnome() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME")) {
        QGuiApplication::setDesktopSettingsAware(false);
        desktopThemeLeftOut = true;
    }
    // GNOME's mutter draws no title bar for a Wayland window, so there Qt 6.4 draws its own:
    // its minimize, maximize and close always, whatever the window's flags, and a maximize
    // does nothing on this fixed-size window (Debian 12 ships no other Qt title bar). It also
    // brings in Qt's OpenGL integration (see ChoosePlatformDefaults). Through Xwayland mutter
    // frames the window itself, as it does every X window and as under Qt 5: title and close,
    // GNOME's way for a window of fixed size. On Qt 6.4.2 and mutter 43.8, Debian 12: peak
    // memory 32.6 MiB against 85.7 MiB natively, no Mesa. At a desktop scale of 2 the window
    // is drawn at its size where GNOME tells X programs the scale (Xft.dpi 192), at half size
    // where it does not. A platform that the user names (QT_QPA_PLATFORM, -platform) is kept;
    // where the X display cannot be opened, Qt falls back on Wayland. Qt 6.8 draws its title
    // bar without the OpenGL integration, in GNOME's look (Debian 13's adwaita plugin), and
    // shows maximize wherever the desktop's button layout asks for it: on Qt 6.8.2 and mutter
    // 48.7, Debian 13, with "appmenu:minimize,maximize,close", a click on it moves the window to
    // the screen's corner at its size and leaves parts of it unpainted. So through Xwayland
    // there too: peak memory 33.8 MiB against 37.0 MiB natively.
    if (OnGnome() && qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsSet("DISPLAY"))
        SetDefault("QT_QPA_PLATFORM", "xcb;wayland");
}

void TPlatformDefaults::ChoosePlatformDefaults()
{
    if (desktopThemeLeftOut)
        (new DesktopStyleFollower(QCoreApplication::instance()))->Follow();
    // Qt's Wayland platform asks for its OpenGL (EGL) buffer integration as it shows the first
    // window, only to learn whether it may draw a title bar of its own; the window never draws
    // with OpenGL. Loading it maps Mesa: on Qt 6.4.2, Debian 12, under weston's headless
    // backend, peak memory 87 MiB against 32 MiB on X11, llvmpipe's libLLVM alone 46 MiB (see
    // it in /proc/PID/maps: libEGL_mesa, swrast_dri, libLLVM). Qt 6.4 draws its title bar only
    // with that integration, and asks for nothing else of it while its own title bar is off:
    // so it is off, the one setting that keeps the integration out without a warning
    // (QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none prints two). A compositor that draws title
    // bars itself (KWin, wlroots) frames the window as before. GNOME's mutter draws none for
    // Wayland clients, so there Qt's own is kept (where GNOME has Xwayland, the game does not
    // come here: see ChooseStartDefaults); under weston the window has no title bar. Under
    // Wayland's EGL plugin (QT_QPA_PLATFORM=wayland-egl), which loads the integration itself,
    // the title bar is off all the same (ctest -R e2e_wayland_graphics sees both).
    // A user who names the buffer integration
    // keeps it and Qt's title bar with it; QT_WAYLAND_DISABLE_WINDOWDECORATION=0 brings the
    // title bar back anywhere. Qt 6.8 draws its title bar without the integration and loads it
    // only for a window that draws with OpenGL (Qt 6.8.2, Debian 13: no Mesa mapped under
    // weston, title bar or not), so there Qt's title bar is kept.
    if (QLibraryInfo::version() < QVersionNumber(6, 8) && OnWayland()
        && !qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION") && !OnGnome())
        SetDefault("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
}

void TPlatformDefaults::ForgetPlatformDefaults()
{
    for (const QByteArray& name : defaultsSet)
        qunsetenv(name.constData());
    defaultsSet.clear();
}

} // namespace components

#include "platformdefaults.moc"
