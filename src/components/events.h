// Raising a component's event: the handler named in the layout, run with errors caught.
#pragma once

#include <QObject>

using TObject = QObject;

namespace components {

// Runs the handler that the layout binds to the event property `eventName` of `sender`
// (for example "OnClick" = "SearchBtnClick"): a slot `Name(TObject*)` of the form that owns
// the sender. Does nothing when the event is unbound. An error escaping the handler is shown
// in an error box and play goes on with the state the handler left.
void RaiseEvent(TObject* sender, const char* eventName);

// Every "On..." property of the form and its children must name one of the form's
// handlers; throws std::logic_error naming the first that does not.
void CheckEventBindings(const QObject* form);

} // namespace components
