// Raising a component's event: the handler named in the layout, run with errors caught.
#pragma once

#include <QObject>
#include <stdexcept>

using TObject = QObject;
class QKeyEvent;

namespace components {

// Runs the handler that the layout binds to the event property `eventName` of `sender`
// (for example "OnClick" = "SearchBtnClick"): a slot `Name(TObject*)` of the form that owns
// the sender. Does nothing when the event is unbound. An error escaping the handler is shown
// in an error box and play goes on with the state the handler left.
void RaiseEvent(TObject* sender, const char* eventName);

// Whether the key is Enter, of the main keyboard or the keypad, with exactly the modifiers
// held (the keypad's own flag aside): the key that some controls take for a click.
bool IsChooseKey(const QKeyEvent& event, Qt::KeyboardModifiers held);

// A layout that binds its events wrongly: a program cannot start with it.
class EBindingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Checks the bindings both ways: every "On..." property of the form and its children names one
// of the form's handlers, and every handler that the form's own class declares (a slot
// `Name(TObject*)` below TForm) is named by at least one of them, since nothing else calls it.
// Throws EBindingError naming the first binding or handler that fails.
void CheckEventBindings(const QObject* form);

} // namespace components
