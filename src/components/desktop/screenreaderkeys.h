// The player's input held while the screen reader decides whether a key is one of its own.
#pragma once

#include "keylisteners.h"

#include <QObject>
#include <QPointer>
#include <chrono>
#include <deque>
#include <memory>

class QEvent;

namespace components {

// Every key that reaches a window of the program is first asked about, and held until the
// answer: a key taken is dropped, any other delivered, and so is a key whose answer has not come
// within the time given. Keys go on in the order they came, whatever order the answers come in,
// and the mouse and wheel input that comes after a held key waits behind it. Input is held where
// the window system gives it to a window; what the window then passes to its widgets is not
// looked at again.
class TScreenReaderKeys : public QObject {
public:
    // A screen reader on a loaded machine may take a second or more to answer, and the registry
    // gives up on a listener that does not answer by itself; the time limit is only for a
    // registry that has stopped answering at all. (Seen on Qt 6.4.2, Debian 12: its bridge
    // waits 100 ms and then lets the key through, taken or not, and Orca 43's review keys reach
    // the program when Orca is stopped for a second. Qt 6.8.2's bridge, Debian 13, still asks
    // the registry and still lets its keys through when the call fails
    // ("QSpiApplication::keyEventError"); Orca 48 on X11 grabs its keys from the X server and is
    // not asked, but a listener of the registry is, as Orca 43 is.)
    static constexpr std::chrono::milliseconds AnswerTimeout { 10000 };

    explicit TScreenReaderKeys(std::unique_ptr<TKeyListeners> listeners,
                               std::chrono::milliseconds answerTimeout = AnswerTimeout);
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
    std::chrono::milliseconds answerTimeout;
    std::deque<Held> held;
    unsigned long nextSerial = 0;
    int pauses = 0;
    bool deliveryScheduled = false;
};

} // namespace components
