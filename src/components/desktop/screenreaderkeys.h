// The player's input held while the screen reader decides whether a key is one of its own.
#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>

class QEvent;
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
    // a listener took the key, false when none did or when no answer can come.
    virtual void Ask(const QKeyEvent& key, std::function<void(bool taken)> answer) = 0;
};

// The listeners registered with the AT-SPI registry, on the accessibility bus; they listen
// while Qt's accessibility is active and the bus can be reached.
std::unique_ptr<TKeyListeners> AtSpiKeyListeners();

// Every key that reaches a window of the program is first asked about, and held until the
// answer: a key taken is dropped, any other delivered. Keys go on in the order they came,
// whatever order the answers come in, and the mouse and wheel input that comes after a held
// key waits behind it. Input is held where the window system gives it to a window; what the
// window then passes to its widgets is not looked at again.
class TScreenReaderKeys : public QObject {
public:
    explicit TScreenReaderKeys(std::unique_ptr<TKeyListeners> listeners);
    ~TScreenReaderKeys() override;

    // For every event before Qt handles it, application event filters included (Qt's own
    // bridge, which would wait only 100 ms for an answer and then let the key through, is one):
    // true when the event is held, to be delivered in its turn or dropped.
    bool Intercept(QObject* receiver, QEvent* event);

    // While paused, no held input is delivered, answered or not: the program's ProcessMessages
    // lets no input through while a handler runs.
    void Pause();
    void Resume();

    // How much input is held now.
    std::size_t HeldCount() const { return held.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Verdict { Waiting, Deliver, Drop };
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
        Verdict verdict;
        unsigned long serial;
    };

    void Answer(unsigned long serial, bool taken);
    void ScheduleDelivery();
    void Deliver();

    std::unique_ptr<TKeyListeners> listeners;
    std::deque<Held> held;
    unsigned long nextSerial = 0;
    int pauses = 0;
    bool deliveryScheduled = false;
    // The event being delivered again, which must pass; saved and restored, since a delivery
    // may run a message box's loop that delivers more.
    const QEvent* redelivering = nullptr;
};

} // namespace components
