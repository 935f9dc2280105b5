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
#include <optional>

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

        // The accessibility bus, found as AT-SPI clients find it: the environment's address,
        // else the address that the session bus's accessibility service gives.
        QDBusConnection FindBus()
        {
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
            return QDBusConnection::connectToBus(address,
                                                 QStringLiteral("quillaby-screen-reader-keys"));
        }

    } // namespace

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
        bool Connected()
        {
            if (!bus) {
                qDBusRegisterMetaType<DeviceEvent>();
                bus = FindBus();
            }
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

} // namespace components
