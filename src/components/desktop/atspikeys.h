// What a key becomes on the accessibility bus: the AT-SPI registry's DeviceEvent, the call that
// asks the registry's listeners about it, and what their answer says.
#pragma once

#include "keylisteners.h"

#include <QDBusConnection>
#include <QMetaType>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

class QDBusArgument;
class QDBusMessage;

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

QDBusArgument& operator<<(QDBusArgument& argument, const DeviceEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, DeviceEvent& event);

DeviceEvent DeviceEventFor(const QKeyEvent& key);

// The registry's device event controller asked about the key, as its listeners wait for.
QDBusMessage AskingCall(const QKeyEvent& key);

// Whether the registry's reply says that a listener took the key: an error, or a reply of
// another shape, says that none did.
bool Taken(const QDBusMessage& reply);

// The accessibility bus, found as AT-SPI clients find it (the environment's address, else the
// one that the session bus's accessibility service gives), on a thread of its own: connecting
// has no time limit. A socket that takes the connection and never answers, as a bus whose
// daemon has stopped does, held QDBusConnection::connectToBus until the caller was stopped:
// 351 s on Qt 6.4.2 (Debian 12), 40 s on Qt 6.8.2 (Debian 13), its authentication waiting
// without a limit. tst_atspikeys theBusFound hangs without the thread.
class TBusLookup {
public:
    TBusLookup();
    // The bus once it is found, connected or not; nothing if it is not found by the deadline.
    std::optional<QDBusConnection> FoundBy(std::chrono::steady_clock::time_point deadline);

private:
    struct Found;
    std::shared_ptr<Found> found;
};

} // namespace components::atspi

Q_DECLARE_METATYPE(components::atspi::DeviceEvent)
