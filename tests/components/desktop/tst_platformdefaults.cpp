// Tests of how the program tells the platform it runs on, which decides where it places its
// window and whether it keeps Qt's Wayland title bar, and of the platform it asks Qt for.
#include "components/desktop/platformdefaults.h"

#include <QGuiApplication>
#include <QTest>

using components::OnWayland;
using components::TPlatformDefaults;

namespace {

// The environment as a test sets it: a value per variable, or none (unset).
void SetOrUnset(const char* name, const QByteArray& value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

QByteArray ValueOrNull(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
}

} // namespace

class TestPlatformDefaults : public QObject {
    Q_OBJECT

private slots:
    // Each row with WAYLAND_DISPLAY and XDG_SESSION_TYPE set or not: the answer is the loaded
    // plugin's, never the environment's, which only says what Qt tried first.
    void waylandIsTheWaylandPlugins_data()
    {
        QTest::addColumn<QString>("platformName");
        QTest::addColumn<bool>("waylandSession");
        QTest::addColumn<bool>("onWayland");
        const struct {
            const char* name;
            const char* platformName;
            bool onWayland;
        } cases[] = {
            { "Wayland", "wayland", true },
            { "Wayland with its EGL integration", "wayland-egl", true },
            { "Wayland with another integration", "wayland-brcm", true },
            { "X11", "xcb", false },
            { "offscreen", "offscreen", false },
            { "a list of plugins to try, Wayland second", "xcb;wayland", false },
            { "no plugin loaded yet", "", false },
        };
        for (const auto& row : cases)
            for (const bool session : { false, true })
                QTest::addRow("%s%s", row.name, session ? ", in a Wayland session" : "")
                    << QString::fromLatin1(row.platformName) << session << row.onWayland;
    }
    void waylandIsTheWaylandPlugins()
    {
        QFETCH(QString, platformName);
        QFETCH(bool, waylandSession);
        QFETCH(bool, onWayland);
        if (waylandSession) {
            qputenv("WAYLAND_DISPLAY", "wayland-0");
            qputenv("XDG_SESSION_TYPE", "wayland");
        } else {
            qunsetenv("WAYLAND_DISPLAY");
            qunsetenv("XDG_SESSION_TYPE");
        }
        QCOMPARE(OnWayland(platformName), onWayland);
        // The application of this test runs on the offscreen plugin.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QVERIFY(!OnWayland());
    }

    // Under GNOME with both displays the game asks for X first; anywhere else, and wherever
    // the user names a platform, it asks for nothing. Once the first window is shown, the
    // environment that a program started from the game sees is the user's own, set or unset.
    void platformChoiceLeavesTheUsersEnvironment_data()
    {
        QTest::addColumn<QByteArray>("desktop");
        QTest::addColumn<bool>("bothDisplays");
        QTest::addColumn<QByteArray>("users");
        QTest::addColumn<QByteArray>("chosen");
        const QByteArray none;
        QTest::newRow("GNOME, both displays")
            << QByteArray("GNOME") << true << none << QByteArray("xcb;wayland");
        QTest::newRow("GNOME, both displays, the user's X")
            << QByteArray("GNOME") << true << QByteArray("xcb") << QByteArray("xcb");
        QTest::newRow("GNOME, both displays, the user's Wayland")
            << QByteArray("ubuntu:GNOME") << true << QByteArray("wayland") << QByteArray("wayland");
        QTest::newRow("GNOME, both displays, the user's list alike the game's")
            << QByteArray("GNOME") << true << QByteArray("xcb;wayland")
            << QByteArray("xcb;wayland");
        QTest::newRow("GNOME, both displays, an empty value of the user's")
            << QByteArray("GNOME") << true << QByteArray("") << QByteArray("");
        QTest::newRow("GNOME, X alone") << QByteArray("GNOME") << false << none << none;
        QTest::newRow("another desktop, both displays")
            << QByteArray("KDE") << true << none << none;
    }
    void platformChoiceLeavesTheUsersEnvironment()
    {
        QFETCH(QByteArray, desktop);
        QFETCH(bool, bothDisplays);
        QFETCH(QByteArray, users);
        QFETCH(QByteArray, chosen);
        qputenv("XDG_CURRENT_DESKTOP", desktop);
        qputenv("DISPLAY", ":0");
        SetOrUnset("WAYLAND_DISPLAY", bothDisplays ? QByteArray("wayland-0") : QByteArray());
        SetOrUnset("QT_QPA_PLATFORM", users);
        // A theme of the user's: the desktop's settings are not left out under GNOME, which
        // would change this test's application for the rows after.
        qputenv("QT_QPA_PLATFORMTHEME", "none");
        TPlatformDefaults defaults;
        defaults.ChooseStartDefaults();
        // QByteArray's == takes null and empty alike: set or not is compared on its own.
        QCOMPARE(ValueOrNull("QT_QPA_PLATFORM"), chosen);
        QCOMPARE(ValueOrNull("QT_QPA_PLATFORM").isNull(), chosen.isNull());
        defaults.ForgetPlatformDefaults();
        QCOMPARE(ValueOrNull("QT_QPA_PLATFORM"), users);
        QCOMPARE(ValueOrNull("QT_QPA_PLATFORM").isNull(), users.isNull());
        qunsetenv("QT_QPA_PLATFORMTHEME");
    }
};

QTEST_MAIN(TestPlatformDefaults)
#include "tst_platformdefaults.moc"
