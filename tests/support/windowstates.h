// Test helper: the window states that the window system reports for a window, which come after
// the state was asked for, and after the geometry that goes with it.
#pragma once

#include <QEvent>
#include <QList>
#include <QWindow>

namespace testing {

class ReportedStates : public QObject {
public:
    explicit ReportedStates(QWindow* window) { window->installEventFilter(this); }
    bool Seen(Qt::WindowState state) const { return reported.contains(state); }

protected:
    bool eventFilter(QObject* window, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && event->spontaneous())
            reported.append(static_cast<QWindow*>(window)->windowState());
        return false;
    }

private:
    QList<Qt::WindowState> reported;
};

} // namespace testing
