// What a key becomes on the accessibility bus, without a bus: the DeviceEvent that the AT-SPI
// registry passes to its listeners (at-spi2-core reads it in registryd/de-marshaller.c in 2.46,
// marshal-dbus.c in 2.56, and makes its own X11 events in deviceeventcontroller-x11.c), the call
// that carries it and the registry's reply read; and the bus looked for where there is none or
// where it never answers.
#include "components/desktop/atspikeys.h"

#include <QAccessible>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using components::atspi::DeviceEvent;

namespace {

// The X keysyms (X11/keysymdef.h) and the keycodes of a pc105 keyboard under evdev, as the X
// server reports them and Qt's xcb platform passes them on.
constexpr quint32 XK_a = 0x61, XK_A = 0x41, XK_1 = 0x31, XK_space = 0x20, XK_Return = 0xff0d,
                  XK_KP_Enter = 0xff8d, XK_KP_4 = 0xffb4, XK_KP_Left = 0xff96, XK_Left = 0xff51,
                  XK_Up = 0xff52, XK_F2 = 0xffbf, XK_eacute = 0xe9;
constexpr quint32 KeycodeA = 38, Keycode1 = 10, KeycodeE = 26, KeycodeSpace = 65,
                  KeycodeReturn = 36, KeycodeKPEnter = 104, KeycodeKP4 = 83, KeycodeLeft = 113,
                  KeycodeUp = 111, KeycodeF2 = 68;
// The X server's modifier state bits, which AT-SPI's modifiers are.
constexpr quint32 ShiftMask = 1, ControlMask = 4, Mod1Mask = 8, Mod2Mask = 16; // Mod2: Num Lock

struct Key {
    QEvent::Type type = QEvent::KeyPress;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    quint32 keycode = 0;
    quint32 keysym = 0;
    quint32 state = 0; // the X server's, 0 where Qt gives none (Wayland, a test's own events)
    QString text;
    quint64 timestamp = 1000;
};

QString Described(const DeviceEvent& event)
{
    return QStringLiteral("type %1 id %2 hw_code %3 modifiers %4 timestamp %5 '%6' %7")
        .arg(event.type)
        .arg(quint32(event.keysym), 0, 16)
        .arg(quint16(event.keycode))
        .arg(quint16(event.modifiers))
        .arg(quint32(event.timestamp))
        .arg(event.text, event.isText ? QStringLiteral("text") : QStringLiteral("not text"));
}

// A socket that takes connections and never answers, as a bus whose daemon has stopped: the
// kernel queues the connections, which end when the socket closes.
class SilentSocket {
public:
    explicit SilentSocket(const QString& path)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        if (std::size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::copy(name.begin(), name.end(), address.sun_path);
        descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        listening = descriptor >= 0
            && ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
            && ::listen(descriptor, 8) == 0;
    }
    ~SilentSocket() { Close(); }
    void Close()
    {
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = -1;
    }

    bool listening = false;

private:
    int descriptor = -1;
};

std::unique_ptr<QKeyEvent> EventOf(const Key& key)
{
    auto event = std::make_unique<QKeyEvent>(key.type, key.key, key.modifiers, key.keycode,
                                             key.keysym, key.state, key.text);
    event->setTimestamp(key.timestamp);
    return event;
}

} // namespace

Q_DECLARE_METATYPE(Key)

class TestAtSpiKeys : public QObject {
    Q_OBJECT

private slots:
    void deviceEvent_data();
    void deviceEvent();
    void theCallToTheRegistry();
    void theRegistrysReply_data();
    void theRegistrysReply();
    void noListenersWithoutAccessibility();
    void theBusFound_data();
    void theBusFound();
};

void TestAtSpiKeys::deviceEvent_data()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<DeviceEvent>("expected");

    const auto row = [](const char* name, const Key& key, const DeviceEvent& expected) {
        QTest::newRow(name) << key << expected;
    };
    const QEvent::Type press = QEvent::KeyPress;
    // Its type, id (the keysym), hw_code (the keycode), modifiers, timestamp, event_string and
    // is_text, which is true for the key's own text and false for a name such as "space".
    row("a pressed", { press, Qt::Key_A, {}, KeycodeA, XK_a, 0, "a" },
        { 0, XK_a, KeycodeA, 0, 1000, "a", true });
    row("a released", { QEvent::KeyRelease, Qt::Key_A, {}, KeycodeA, XK_a, 0, "a" },
        { 1, XK_a, KeycodeA, 0, 1000, "a", true });
    row("1", { press, Qt::Key_1, {}, Keycode1, XK_1, 0, "1" },
        { 0, XK_1, Keycode1, 0, 1000, "1", true });
    row("Shift+A", { press, Qt::Key_A, Qt::ShiftModifier, KeycodeA, XK_A, ShiftMask, "A" },
        { 0, XK_A, KeycodeA, ShiftMask, 1000, "A", true });
    row("Shift+A without the X state",
        { press, Qt::Key_A, Qt::ShiftModifier, KeycodeA, XK_A, 0, "A" },
        { 0, XK_A, KeycodeA, ShiftMask, 1000, "A", true });
    // The registry's own events take Ctrl+A's control character for the text of a's keysym.
    row("Ctrl+A", { press, Qt::Key_A, Qt::ControlModifier, KeycodeA, XK_a, ControlMask, "\x01" },
        { 0, XK_a, KeycodeA, ControlMask, 1000, "\x01", true });
    row("Ctrl+A without the X state",
        { press, Qt::Key_A, Qt::ControlModifier, KeycodeA, XK_a, 0, "\x01" },
        { 0, XK_a, KeycodeA, ControlMask, 1000, "\x01", true });
    row("Alt+A", { press, Qt::Key_A, Qt::AltModifier, KeycodeA, XK_a, Mod1Mask, "a" },
        { 0, XK_a, KeycodeA, Mod1Mask, 1000, "a", true });
    row("Alt+A without the X state", { press, Qt::Key_A, Qt::AltModifier, KeycodeA, XK_a, 0, "a" },
        { 0, XK_a, KeycodeA, Mod1Mask, 1000, "a", true });
    row("Ctrl+Shift+Alt+Up",
        { press, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, KeycodeUp,
          XK_Up, 0, "" },
        { 0, XK_Up, KeycodeUp, ShiftMask | ControlMask | Mod1Mask, 1000, "Up", false });
    row("Space", { press, Qt::Key_Space, {}, KeycodeSpace, XK_space, 0, " " },
        { 0, XK_space, KeycodeSpace, 0, 1000, "space", false });
    row("Enter", { press, Qt::Key_Return, {}, KeycodeReturn, XK_Return, 0, "\r" },
        { 0, XK_Return, KeycodeReturn, 0, 1000, "Return", false });
    row("keypad Enter",
        { press, Qt::Key_Enter, Qt::KeypadModifier, KeycodeKPEnter, XK_KP_Enter, Mod2Mask, "\r" },
        { 0, XK_KP_Enter, KeycodeKPEnter, Mod2Mask, 1000, "Return", false });
    row("keypad 4 with Num Lock",
        { press, Qt::Key_4, Qt::KeypadModifier, KeycodeKP4, XK_KP_4, Mod2Mask, "4" },
        { 0, XK_KP_4, KeycodeKP4, Mod2Mask, 1000, "4", true });
    // Orca's review key: its keysym's name.
    row("keypad 4 without Num Lock",
        { press, Qt::Key_Left, Qt::KeypadModifier, KeycodeKP4, XK_KP_Left, 0, "" },
        { 0, XK_KP_Left, KeycodeKP4, 0, 1000, "KP_Left", false });
    row("Left", { press, Qt::Key_Left, {}, KeycodeLeft, XK_Left, 0, "" },
        { 0, XK_Left, KeycodeLeft, 0, 1000, "Left", false });
    row("F2", { press, Qt::Key_F2, {}, KeycodeF2, XK_F2, 0, "" },
        { 0, XK_F2, KeycodeF2, 0, 1000, "F2", false });
    row("Shift+F2", { press, Qt::Key_F2, Qt::ShiftModifier, KeycodeF2, XK_F2, ShiftMask, "" },
        { 0, XK_F2, KeycodeF2, ShiftMask, 1000, "F2", false });
    // A dead acute and e: the key that ends the composition carries its text.
    row("composed é", { press, Qt::Key_Eacute, {}, KeycodeE, XK_eacute, 0, "é" },
        { 0, XK_eacute, KeycodeE, 0, 1000, "é", true });
    // The X server's time is 32 bits and wraps; the registry reads it unsigned.
    row("a late timestamp", { press, Qt::Key_A, {}, KeycodeA, XK_a, 0, "a", 0xfffffff0u },
        { 0, XK_a, KeycodeA, 0, qint32(0xfffffff0u), "a", true });
}

void TestAtSpiKeys::deviceEvent()
{
    QFETCH(Key, key);
    QFETCH(DeviceEvent, expected);
    QCOMPARE(Described(components::atspi::DeviceEventFor(*EventOf(key))), Described(expected));
}

// NotifyListenersSync of the registry's device event controller, its one argument the event in
// one of the two shapes that the registry reads, (uiiiisb) and (uinnisb).
void TestAtSpiKeys::theCallToTheRegistry()
{
    const auto key = EventOf({ QEvent::KeyPress, Qt::Key_A, {}, KeycodeA, XK_a, 0, "a" });
    const QDBusMessage call = components::atspi::AskingCall(*key);
    QCOMPARE(call.type(), QDBusMessage::MethodCallMessage);
    QCOMPARE(call.service(), QStringLiteral("org.a11y.atspi.Registry"));
    QCOMPARE(call.path(), QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"));
    QCOMPARE(call.interface(), QStringLiteral("org.a11y.atspi.DeviceEventController"));
    QCOMPARE(call.member(), QStringLiteral("NotifyListenersSync"));
    QCOMPARE(call.arguments().size(), 1);
    const QVariant argument = call.arguments().constFirst();
    QCOMPARE(argument.metaType(), QMetaType::fromType<DeviceEvent>());
    QCOMPARE(QDBusMetaType::typeToSignature(argument.metaType()), QByteArray("(uinnisb)"));
    QCOMPARE(Described(argument.value<DeviceEvent>()),
             Described(components::atspi::DeviceEventFor(*key)));
}

void TestAtSpiKeys::theRegistrysReply_data()
{
    QTest::addColumn<QDBusMessage>("reply");
    QTest::addColumn<bool>("taken");

    const QDBusMessage call = components::atspi::AskingCall(
        *EventOf({ QEvent::KeyPress, Qt::Key_A, {}, KeycodeA, XK_a, 0, "a" }));
    QTest::newRow("taken") << call.createReply(true) << true;
    QTest::newRow("not taken") << call.createReply(false) << false;
    QTest::newRow("no answer in time")
        << call.createErrorReply(QDBusError::NoReply, QStringLiteral("no reply")) << false;
    QTest::newRow("no registry") << call.createErrorReply(QDBusError::ServiceUnknown,
                                                          QStringLiteral("unknown"))
                                 << false;
    QTest::newRow("an empty reply") << call.createReply() << false;
    QTest::newRow("a reply of another type") << call.createReply(QStringLiteral("true")) << false;
}

void TestAtSpiKeys::theRegistrysReply()
{
    QFETCH(QDBusMessage, reply);
    QFETCH(bool, taken);
    QCOMPARE(components::atspi::Taken(reply), taken);
}

void TestAtSpiKeys::noListenersWithoutAccessibility()
{
    QVERIFY(!QAccessible::isActive());
    QVERIFY(!components::AtSpiKeyListeners()->Listening());
}

void TestAtSpiKeys::theBusFound_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("no bus at the address") << false;
    QTest::newRow("a bus that never answers") << true;
}

// Looking for a bus that is not there ends, unconnected; a bus that never answers is not found,
// whatever the wait, until its socket closes.
void TestAtSpiKeys::theBusFound()
{
    QFETCH(bool, silent);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bus"));
    std::optional<SilentSocket> socket;
    if (silent) {
        socket.emplace(path);
        QVERIFY(socket->listening);
    }
    qputenv("AT_SPI_BUS_ADDRESS", QByteArray("unix:path=") + path.toLocal8Bit());
    components::atspi::TBusLookup lookup;
    qunsetenv("AT_SPI_BUS_ADDRESS");
    const auto later = [] { return std::chrono::steady_clock::now() + std::chrono::hours(1); };
    if (silent) {
        QVERIFY(!lookup.FoundBy(std::chrono::steady_clock::now() + std::chrono::milliseconds(100)));
        socket.reset();
    }
    const std::optional<QDBusConnection> bus = lookup.FoundBy(later());
    QVERIFY(bus);
    QVERIFY(!bus->isConnected());
}

QTEST_MAIN(TestAtSpiKeys)
#include "tst_atspikeys.moc"
