// Test helper: input queued in Qt's window-system queue, as the platform delivers it.
#include "queuedinput.h"

#include <QWidget>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

namespace testing {

namespace {

    using Queued = QWindowSystemInterface::AsynchronousDelivery;

    QWindow* WindowOf(QWidget* widget)
    {
        QWindow* window = widget->window()->windowHandle();
        Q_ASSERT(window);
        return window;
    }

    // The platform hands Qt positions in the screen's pixels, which Qt divides by the desktop's
    // scale (QT_SCALE_FACTOR) on the way in: a point of the widget's, as the platform gives it.
    struct NativePoint {
        QPointF local;
        QPointF global;
    };

    NativePoint Native(QWidget* widget, QPoint point)
    {
        QWindow* window = WindowOf(widget);
        return { QHighDpi::toNativeLocalPosition(QPointF(widget->mapTo(widget->window(), point)),
                                                 window),
                 QHighDpi::toNativeGlobalPosition(QPointF(widget->mapToGlobal(point)), window) };
    }

} // namespace

void QueueClick(QWidget* widget, QPoint point)
{
    QWindow* window = WindowOf(widget);
    const auto [local, global] = Native(widget, point);
    QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::LeftButton,
                                                     Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::NoButton,
                                                     Qt::LeftButton, QEvent::MouseButtonRelease);
}

void QueueKey(QWidget* window, Qt::Key key)
{
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QWindowSystemInterface::handleKeyEvent<Queued>(WindowOf(window), QEvent::KeyPress, key,
                                                   Qt::NoModifier, text);
    QWindowSystemInterface::handleKeyEvent<Queued>(WindowOf(window), QEvent::KeyRelease, key,
                                                   Qt::NoModifier, text);
}

void QueueWheel(QWidget* widget, QPoint point, int notches)
{
    // Without synchronous delivery switched on, Qt queues wheel events.
    const auto [local, global] = Native(widget, point);
    QWindowSystemInterface::handleWheelEvent(WindowOf(widget), local, global, QPoint(),
                                             QPoint(0, 120 * notches));
}

bool DropFromOutside(QWidget* widget, QPoint point, const QMimeData& data)
{
    QWindow* window = WindowOf(widget);
    const QPoint local = Native(widget, point).local.toPoint();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    if (!QWindowSystemInterface::handleDrag(window, &data, local, actions, Qt::LeftButton,
                                            Qt::NoModifier)
             .isAccepted()) {
        // A refused drag is never dropped: the pointer leaves with it.
        QWindowSystemInterface::handleDrag(window, nullptr, local, actions, Qt::NoButton,
                                           Qt::NoModifier);
        return false;
    }
    return QWindowSystemInterface::handleDrop(window, &data, local, actions, Qt::LeftButton,
                                              Qt::NoModifier)
        .isAccepted();
}

bool WindowSystemEventsQueued()
{
    return QWindowSystemInterface::windowSystemEventsQueued() > 0;
}

} // namespace testing
