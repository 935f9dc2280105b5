// The desktop's screen reader as the keys held for it see it: asked about each key, it answers
// whether it took the key.
#pragma once

#include <functional>
#include <memory>

class QKeyEvent;

namespace components {

// The desktop's screen reader, as far as keys go: it may take a key for a command of its own
// (Orca's review keys, say), which the program must then never see.
class TKeyListeners {
public:
    virtual ~TKeyListeners() = default;
    // Whether keys are to be asked about now: false when no screen reader can listen.
    virtual bool Listening() = 0;
    // Asks about the key. answer runs later, from the event loop, never inside Ask: true when
    // a listener took the key, false when none did or when no answer can come. It may also
    // never run, or run long after; what holds the key decides how long to wait.
    virtual void Ask(const QKeyEvent& key, std::function<void(bool taken)> answer) = 0;
};

// The listeners registered with the AT-SPI registry, on the accessibility bus; they listen
// while Qt's accessibility is active and the bus can be reached (atspikeys.h).
std::unique_ptr<TKeyListeners> AtSpiKeyListeners();

} // namespace components
