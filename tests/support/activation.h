// Test helper: keeps the desktop's activation away from one window, as a window manager that
// prevents focus stealing, or a compositor without a keyboard, does.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QPointer>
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

} // namespace testing
