// The player's input held while the screen reader decides whether a key is one of its own.
#include "screenreaderkeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

namespace components {

namespace {

    bool IsKey(const QEvent& event)
    {
        return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
    }

    // What else the player does that must keep its place behind a held key.
    bool IsPointerInput(const QEvent& event)
    {
        switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

    // A key to deliver again as the program's own, which no filter asks about a second time.
    std::unique_ptr<QEvent> KeyToDeliver(const QKeyEvent& key)
    {
        auto copy = std::make_unique<QKeyEvent>(
            key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
            key.nativeModifiers(), key.text(), key.isAutoRepeat(), key.count(), key.device());
        copy->setTimestamp(key.timestamp());
        return copy;
    }

} // namespace

TScreenReaderKeys::TScreenReaderKeys(std::unique_ptr<TKeyListeners> keyListeners,
                                     std::chrono::milliseconds timeout)
    : listeners(std::move(keyListeners))
    , answerTimeout(timeout)
{
}

TScreenReaderKeys::~TScreenReaderKeys() = default;

bool TScreenReaderKeys::Intercept(QObject* receiver, QEvent* event)
{
    // The window system gives input to a window first; the window passes it on to a widget.
    // What is delivered again comes through sendEvent, which makes it no longer spontaneous.
    if (!event->spontaneous() || !receiver->isWindowType())
        return false;
    if (IsKey(*event)) {
        if (held.empty() && !listeners->Listening())
            return false;
        const unsigned long serial = nextSerial++;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        held.push_back({ receiver, KeyToDeliver(key), Verdict::Waiting, serial });
        listeners->Ask(key, [this, serial](bool taken) { Answer(serial, taken); });
        QTimer::singleShot(answerTimeout, this, [this, serial] { Answer(serial, false); });
        return true;
    }
    if (held.empty() || !IsPointerInput(*event))
        return false;
    held.push_back(
        { receiver, std::unique_ptr<QEvent>(event->clone()), Verdict::Deliver, nextSerial++ });
    return true;
}

void TScreenReaderKeys::Answer(unsigned long serial, bool taken)
{
    // The first word stands: an answer after the time ran out, or the time running out after
    // an answer, changes nothing.
    for (Held& item : held) {
        if (item.serial == serial) {
            if (item.verdict != Verdict::Waiting)
                return;
            item.verdict = taken ? Verdict::Drop : Verdict::Deliver;
            break;
        }
    }
    ScheduleDelivery();
}

void TScreenReaderKeys::Pause()
{
    ++pauses;
}

void TScreenReaderKeys::Resume()
{
    if (--pauses == 0)
        ScheduleDelivery();
}

void TScreenReaderKeys::ScheduleDelivery()
{
    // Never from inside an answer or a handler: from the event loop, as input comes.
    if (deliveryScheduled)
        return;
    deliveryScheduled = true;
    QMetaObject::invokeMethod(this, &TScreenReaderKeys::Deliver, Qt::QueuedConnection);
}

void TScreenReaderKeys::Deliver()
{
    deliveryScheduled = false;
    while (pauses == 0 && !held.empty() && held.front().verdict != Verdict::Waiting) {
        Held item = std::move(held.front());
        held.pop_front();
        if (item.verdict == Verdict::Drop || !item.receiver)
            continue;
        // A handler may open a message box here, whose loop delivers what comes next.
        QCoreApplication::sendEvent(item.receiver, item.event.get());
    }
}

} // namespace components
