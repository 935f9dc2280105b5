// Hands the wheel notches aimed anywhere in one window to one of its controls while it has the
// focus.
#include "wheelrouting.h"

#include <QChildEvent>
#include <QWheelEvent>
#include <QWidget>

namespace components {

TWheelRouter::TWheelRouter(QWidget& routedTo, Handler takeWheel)
    : target(routedTo)
    , handler(std::move(takeWheel))
{
    FollowTarget();
}

// Run at construction and again whenever the target may have changed windows; when the window is
// the same, the existing filters stay as they are.
void TWheelRouter::FollowTarget()
{
    QWidget* now = target.window();
    if (now == window)
        return;
    // Null on the first call, and also once the old window has been destroyed, since QPointer
    // clears itself.
    if (window)
        Unwatch(*window);
    window = now;
    Watch(*now);
}

void TWheelRouter::Watch(QWidget& widget)
{
    widget.installEventFilter(this);
    // Direct children with recursion, not one recursive search, so that a child window such as a
    // dialog is skipped with everything inside it.
    for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            Watch(*child);
    }
}

void TWheelRouter::Unwatch(QWidget& widget)
{
    widget.removeEventFilter(this);
    for (QWidget* child : widget.findChildren<QWidget*>())
        child->removeEventFilter(this);
}

bool TWheelRouter::Takes(const QWidget& receiver) const
{
    // The window test matters for a widget moved elsewhere, which still carries this filter.
    return target.hasFocus() && &receiver != &target && !target.isAncestorOf(&receiver)
        && receiver.window() == target.window();
}

bool TWheelRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto& widget = static_cast<QWidget&>(*watched);
    switch (event->type()) {
    case QEvent::Wheel:
        if (!Takes(widget))
            return false;
        handler(static_cast<QWheelEvent&>(*event));
        // True ends delivery here, so the receiver never sees the notch.
        return true;
    case QEvent::ChildAdded: {
        // A widget that joins the window is watched, with the widgets it brings.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            Watch(*static_cast<QWidget*>(child));
        return false;
    }
    case QEvent::ParentChange:
        // Moving an ancestor carries the target along, though the target itself gets no
        // ParentChange.
        if (&widget == &target || widget.isAncestorOf(&target))
            FollowTarget();
        return false;
    default:
        return false;
    }
}

} // namespace components
