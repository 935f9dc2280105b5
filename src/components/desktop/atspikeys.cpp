// What a key becomes on the accessibility bus, and the AT-SPI registry's listeners asked about it.
#include "atspikeys.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QKeyEvent>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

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

    namespace {

        // The X keysym name that screen readers know a key without text by, as Qt's own bridge
        // names them, and the function keys as the registry's own X11 events name them; any
        // other key goes by its text.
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
                if (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F12)
                    return QStringLiteral("F%1").arg(key.key() - Qt::Key_F1 + 1);
                break;
            }
            return key.text();
        }

    } // namespace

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
        // A key's name is not text, as the registry's own X11 events have it ("space", "F2").
        event.isText = !key.text().isEmpty() && event.text == key.text();
        return event;
    }

    QDBusMessage AskingCall(const QKeyEvent& key)
    {
        qDBusRegisterMetaType<DeviceEvent>();
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"),
            QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
            QStringLiteral("org.a11y.atspi.DeviceEventController"),
            QStringLiteral("NotifyListenersSync"));
        call.setArguments({ QVariant::fromValue(DeviceEventFor(key)) });
        return call;
    }

    bool Taken(const QDBusMessage& reply)
    {
        const QList<QVariant> values = reply.arguments();
        return reply.type() == QDBusMessage::ReplyMessage && values.size() == 1
            && values.constFirst().metaType() == QMetaType::fromType<bool>()
            && values.constFirst().toBool();
    }

    namespace {

        // The environment's address, else the one that the session bus's accessibility service
        // gives, which it has a second to give.
        QDBusConnection FindBus(QString address)
        {
            if (address.isEmpty()) {
                const QDBusMessage reply = QDBusConnection::sessionBus().call(
                    QDBusMessage::createMethodCall(
                        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                    QDBus::Block, 1000);
                if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                    address = reply.arguments().constFirst().toString();
            }
            const QString name = QStringLiteral("quillaby-screen-reader-keys");
            QDBusConnection bus = QDBusConnection::connectToBus(address, name);
            // A connection that failed keeps its name, and would be all that a later lookup finds.
            if (!bus.isConnected())
                QDBusConnection::disconnectFromBus(name);
            return bus;
        }

        // How long the first key may wait for the bus to be found: 1 to 15 ms in the Orca
        // end-to-end tests, on two busy cores too, on Debian 12 and 13.
        constexpr std::chrono::milliseconds FirstKeyWait(1500);

    } // namespace

    // Shared with the thread that looks, which may outlive the lookup.
    struct TBusLookup::Found {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<QDBusConnection> bus;
    };

    TBusLookup::TBusLookup()
        : found(std::make_shared<Found>())
    {
        std::thread([found = found, address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS")] {
            QDBusConnection connection = FindBus(address);
            const std::lock_guard lock(found->mutex);
            found->bus = connection;
            found->done.notify_all();
        }).detach();
    }

    std::optional<QDBusConnection>
    TBusLookup::FoundBy(std::chrono::steady_clock::time_point deadline)
    {
        std::unique_lock lock(found->mutex);
        found->done.wait_until(lock, deadline, [this] { return found->bus.has_value(); });
        return found->bus;
    }

    class RegistryListeners final : public TKeyListeners {
    public:
        bool Listening() override { return QAccessible::isActive() && Connected(); }

        void Ask(const QKeyEvent& key, std::function<void(bool taken)> answer) override
        {
            // D-Bus's default time limit, 25 s: what holds the key stops waiting long before.
            auto* watcher = new QDBusPendingCallWatcher(bus->asyncCall(AskingCall(key)), &calls);
            QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                             [answer = std::move(answer)](QDBusPendingCallWatcher* finished) {
                                 finished->deleteLater();
                                 answer(Taken(QDBusPendingReply<>(*finished).reply()));
                             });
        }

    private:
        // The bus is looked for at the first key that comes while accessibility is active, so
        // never holds start-up. That key, and the event loop with it, waits up to FirstKeyWait
        // for it (the session bus's answer up to 1 s of that); a key that comes while it is
        // still looked for goes unasked, as with no screen reader, and waits not at all.
        bool Connected()
        {
            if (!bus) {
                if (!lookup) {
                    qDBusRegisterMetaType<DeviceEvent>();
                    lookup.emplace();
                    firstKeyDeadline = std::chrono::steady_clock::now() + FirstKeyWait;
                }
                bus = lookup->FoundBy(firstKeyDeadline);
                if (!bus)
                    return false;
            }
            return bus->isConnected();
        }

        std::optional<TBusLookup> lookup;
        std::chrono::steady_clock::time_point firstKeyDeadline;
        std::optional<QDBusConnection> bus;
        // The calls still waiting for their answer, which go with the listeners.
        QObject calls;
    };

} // namespace atspi

std::unique_ptr<TKeyListeners> AtSpiKeyListeners()
{
    return std::make_unique<atspi::RegistryListeners>();
}

} // namespace components
