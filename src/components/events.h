// Raising a component's event: the handler named in the layout, run with errors caught.
#pragma once

#include <QObject>

using TObject = QObject;
class QKeyEvent;

namespace components {

// Runs the handler that the layout binds to the event property `eventName` of `sender`
// (for example "OnClick" = "SearchBtnClick"): a slot `Name(TObject*)` of the form that owns
// the sender, the nearest THandlerHolder among it and its parents. Does nothing when the event
// is unbound. An error escaping the handler is shown in an error box and play goes on with the
// state the handler left.
void RaiseEvent(TObject* sender, const char* eventName);

// The kinds of control that take a key for a click on them.
enum class TChooser { Button, Grid, Memo };

// Whether a key chooses, as a click does, and when: at its press, or at its release.
enum class TChooseKey { None, AtPress, AtRelease };

// The keys that choose on each kind of control. Enter is the main keyboard's or the keypad's,
// with exactly the modifiers named, the keypad's own flag aside. Held down, a key chooses once,
// which each control sees to.
// - Button: Enter with no modifier, at its press, though the button is never the default one:
//   a player who reaches it with Tab expects Enter to press it. Space (or Select), with any
//   modifiers, at its release: Qt's own, which holds the button down until then as the mouse
//   does, and which the button leaves to Qt.
// - Grid: Enter with no modifier, and Space with none at all, not even the keypad's flag, at
//   the press: both act on the current cell, where neither types anything.
// - Memo: Ctrl+Enter alone, at the press: plain Enter and Space type into the text.
TChooseKey ChooseKey(TChooser control, const QKeyEvent& event);

// What holds the handlers that a layout binds to: the form. RaiseEvent runs a handler of the
// nearest holder among the sender and its parents.
class THandlerHolder {
public:
    // Called by RaiseEvent after each handler of the holder has run, whether or not it failed:
    // where a form tells a screen reader what the handler changed. Not itself a handler.
    virtual void HandlerRan(TObject* Sender) = 0;

protected:
    ~THandlerHolder() = default;
};

// The index among the holder's methods of its handler `handlerName`, a slot
// `Name(TObject*)`, or -1 where it has none.
int HandlerIndex(const QObject* holder, const QString& handlerName);

} // namespace components
