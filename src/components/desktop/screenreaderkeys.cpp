// The player's input held while the screen reader decides whether a key is one of its own.
#include "screenreaderkeys.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QKeyEvent>
#include <QWindow>
#include <optional>

namespace components::atspi {

// A key as the AT-SPI registry takes it: its DeviceEvent, D-Bus signature (uinnisb). (Its
// introspection data says (uiuuisb), but the registry of at-spi2-core 2.46 refuses that.)
struct DeviceEvent {
    quint32 type = 0; // 0 pressed, 1 released
    qint32 keysym = 0;
    qint16 keycode = 0;
    qint16 modifiers = 0; // in X11's layout: Shift 1, Lock 2, Control 4, Mod1 8, ...
    qint32 timestamp = 0;
    QString text;
    bool isText = false;
};

} // namespace components::atspi

Q_DECLARE_METATYPE(components::atspi::DeviceEvent)

namespace components {
namespace atspi {

    QDBusArgument& operator<<(QDBusArgument& argument, const DeviceEvent& event)
    {
        argument.beginStructure();
        argument << event.type << event.keysym << event.keycode << event.modifiers
                 << event.timestamp << event.text << event.isText;
        argument.endStructure();
        return argument;
    }

    const QDBusArgument& operator>>(const QDBusArgument& argument, DeviceEvent& event)
    {
        argument.beginStructure();
        argument >> event.type >> event.keysym >> event.keycode >> event.modifiers
            >> event.timestamp >> event.text >> event.isText;
        argument.endStructure();
        return argument;
    }

    // The X keysym name that screen readers know a key without text by, as Qt's own bridge
    // names them; a key with text goes by its text.
    QString KeyString(const QKeyEvent& key)
    {
        const bool keypad = key.modifiers() & Qt::KeypadModifier;
        const auto named = [keypad](const char* plain, const char* onKeypad) {
            return QString::fromLatin1(keypad ? onKeypad : plain);
        };
        switch (key.key()) {
        case Qt::Key_Tab:
            return QStringLiteral("Tab");
        case Qt::Key_Backtab:
            return QStringLiteral("Backtab");
        case Qt::Key_Control:
            return QStringLiteral("Control_L");
        case Qt::Key_Left:
            return named("Left", "KP_Left");
        case Qt::Key_Right:
            return named("Right", "KP_Right");
        case Qt::Key_Up:
            return named("Up", "KP_Up");
        case Qt::Key_Down:
            return named("Down", "KP_Down");
        case Qt::Key_PageUp:
            return named("Page_Up", "KP_Page_Up");
        case Qt::Key_PageDown:
            return named("Page_Down", "KP_Page_Down");
        case Qt::Key_Home:
            return named("Home", "KP_Home");
        case Qt::Key_End:
            return named("End", "KP_End");
        case Qt::Key_Enter:
        case Qt::Key_Return:
            return QStringLiteral("Return");
        case Qt::Key_Backspace:
            return QStringLiteral("BackSpace");
        case Qt::Key_Delete:
            return QStringLiteral("Delete");
        case Qt::Key_Escape:
            return QStringLiteral("Escape");
        case Qt::Key_Space:
            return QStringLiteral("space");
        case Qt::Key_CapsLock:
            return QStringLiteral("Caps_Lock");
        case Qt::Key_NumLock:
            return QStringLiteral("Num_Lock");
        case Qt::Key_Insert:
            return QStringLiteral("Insert");
        case Qt::Key_Clear:
            if (keypad)
                return QStringLiteral("KP_Begin");
            break;
        default:
            break;
        }
        return key.text();
    }

    DeviceEvent DeviceEventFor(const QKeyEvent& key)
    {
        DeviceEvent event;
        event.type = key.type() == QEvent::KeyPress ? 0 : 1;
        event.keysym = static_cast<qint32>(key.nativeVirtualKey());
        event.keycode = static_cast<qint16>(key.nativeScanCode());
        // The X server's own state where there is one; else made from Qt's modifiers.
        int modifiers = static_cast<int>(key.nativeModifiers() & 0xFF);
        if (modifiers == 0) {
            const Qt::KeyboardModifiers held = key.modifiers();
            modifiers = (held & Qt::ShiftModifier ? 1 : 0) | (held & Qt::ControlModifier ? 4 : 0)
                | (held & Qt::AltModifier ? 8 : 0) | (held & Qt::MetaModifier ? 64 : 0);
        }
        event.modifiers = static_cast<qint16>(modifiers);
        event.timestamp = static_cast<qint32>(key.timestamp());
        event.text = KeyString(key);
        event.isText = !event.text.isEmpty();
        return event;
    }

    // A screen reader on a loaded machine may take a second or more to answer, and the registry
    // gives up on a listener that does not answer by itself; this is only for a registry that
    // has stopped answering at all. (Seen on Qt 6.4.2, Debian 12: its bridge waits 100 ms and
    // then lets the key through, taken or not, and Orca 43's review keys reach the program
    // when Orca is stopped for a second. Qt 6.8.2's bridge, Debian 13, still asks the registry
    // and still lets its keys through when the call fails ("QSpiApplication::keyEventError");
    // Orca 48 on X11 grabs its keys from the X server and is not asked, but a listener of the
    // registry is, as Orca 43 is.)
    constexpr int AnswerTimeoutMs = 10000;

    class RegistryListeners final : public TKeyListeners {
    public:
        bool Listening() override { return QAccessible::isActive() && Connected(); }

        void Ask(const QKeyEvent& key, std::function<void(bool taken)> answer) override
        {
            QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.atspi.Registry"),
                QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
                QStringLiteral("org.a11y.atspi.DeviceEventController"),
                QStringLiteral("NotifyListenersSync"));
            call.setArguments({ QVariant::fromValue(DeviceEventFor(key)) });
            auto* watcher
                = new QDBusPendingCallWatcher(bus->asyncCall(call, AnswerTimeoutMs), &calls);
            QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                             [answer = std::move(answer)](QDBusPendingCallWatcher* finished) {
                                 const QDBusPendingReply<bool> reply = *finished;
                                 finished->deleteLater();
                                 answer(reply.isValid() && reply.value());
                             });
        }

    private:
        // The accessibility bus, found as AT-SPI clients find it: the environment's address,
        // else the address that the session bus's accessibility service gives.
        bool Connected()
        {
            if (bus)
                return bus->isConnected();
            QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
            if (address.isEmpty()) {
                const QDBusMessage reply = QDBusConnection::sessionBus().call(
                    QDBusMessage::createMethodCall(
                        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                    QDBus::Block, 1000);
                if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                    address = reply.arguments().constFirst().toString();
            }
            qDBusRegisterMetaType<DeviceEvent>();
            bus = QDBusConnection::connectToBus(address,
                                                QStringLiteral("quillaby-screen-reader-keys"));
            return bus->isConnected();
        }

        std::optional<QDBusConnection> bus;
        // The calls still waiting for their answer, which go with the listeners.
        QObject calls;
    };

} // namespace atspi

std::unique_ptr<TKeyListeners> AtSpiKeyListeners()
{
    return std::make_unique<atspi::RegistryListeners>();
}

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

TScreenReaderKeys::TScreenReaderKeys(std::unique_ptr<TKeyListeners> keyListeners)
    : listeners(std::move(keyListeners))
{
}

TScreenReaderKeys::~TScreenReaderKeys() = default;

bool TScreenReaderKeys::eventFilter(QObject* watched, QEvent* event)
{
    return Intercept(watched, event);
}

bool TScreenReaderKeys::Intercept(QObject* receiver, QEvent* event)
{
    // The window system gives input to a window first; the window passes it on to a widget.
    if (event == redelivering || !event->spontaneous() || !receiver->isWindowType())
        return false;
    if (IsKey(*event)) {
        if (held.empty() && !listeners->Listening())
            return false;
        const unsigned long serial = nextSerial++;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        held.push_back({ receiver, KeyToDeliver(key), Verdict::Waiting, serial });
        listeners->Ask(key, [this, serial](bool taken) { Answer(serial, taken); });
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
    for (Held& item : held) {
        if (item.serial == serial) {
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
        const QEvent* outer = redelivering;
        redelivering = item.event.get();
        QCoreApplication::sendEvent(item.receiver, item.event.get());
        redelivering = outer;
    }
}

} // namespace components
