// Tests of how the program tells the platform it runs on, which decides where it places its
// window and whether it keeps Qt's Wayland title bar.
#include "components/desktop/platformdefaults.h"

#include <QGuiApplication>
#include <QTest>

using components::OnWayland;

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
};

QTEST_MAIN(TestPlatformDefaults)
#include "tst_platformdefaults.moc"
