// Hands the wheel notches aimed anywhere in one window to one of its controls while it has the
// focus.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWheelEvent;
class QWidget;

namespace components {

// While the target has the focus, a wheel event for any other widget of the target's window
// goes to the handler instead and no further; the target's own widgets and other windows (a
// message box among them) keep theirs, and without the focus nothing is taken. The window is
// the one the target is in at each moment: moved into another, the target takes that one's.
// Watched are the widgets of that window, those that join it later included. A scroll area
// hands the notches over its viewport on to its scroll bar, a widget of the window too.
class TWheelRouter final : public QObject {
public:
    using Handler = std::function<void(QWheelEvent&)>;

    TWheelRouter(QWidget& target, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowTarget();
    void Watch(QWidget& widget);
    void Unwatch(QWidget& widget);
    bool Takes(const QWidget& receiver) const;

    QWidget& target;
    Handler handler;
    QPointer<QWidget> window;
};

} // namespace components
