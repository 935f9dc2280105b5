// Test helpers for the desktop's activation: kept away from one window, as a window manager that
// prevents focus stealing, or a compositor without a keyboard, does; and given back to a window
// after a menu, as a desktop does.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace testing {

class ActivationWithheld : public QObject {
public:
    explicit ActivationWithheld(QWidget& withheldFrom)
        : window(&withheldFrom)
    {
        qApp->installEventFilter(this);
    }
    ~ActivationWithheld() override { qApp->removeEventFilter(this); }
    ActivationWithheld(const ActivationWithheld&) = delete;
    ActivationWithheld& operator=(const ActivationWithheld&) = delete;

    // How many activations the window has been kept from.
    int Withheld() const { return withheld; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window && event->type() == QEvent::WindowActivate) {
            ++withheld;
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> window;
    int withheld = 0;
};

// Closes a menu that window opened and leaves window active, as a desktop leaves the window
// under its menus. The offscreen platform activates a menu as it shows it, and nothing when it
// closes. Seen on Qt 6.4.2, Debian 12, and Qt 6.8.2, Debian 13: QApplication::activeWindow() is
// still window right after menu.close() and null once the events that the close queued are
// handled; to see it, print QApplication::activeWindow() after the processEvents() below and run
// `QT_QPA_PLATFORM=offscreen build/tests/game/tst_desktopinput`: null after each of its 28
// menus. False when window takes no activation back.
inline bool CloseMenuBackToWindow(QMenu& menu, QWidget& window)
{
    menu.close();
    QCoreApplication::processEvents();
    if (QApplication::activeWindow())
        return true;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace testing
