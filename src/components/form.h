// A top-level window of the program, raising OnActivate as its layout binds it.
#pragma once

#include "events.h" // the form holds the handlers that RaiseEvent runs, each taking a sender

#include <QWidget>

namespace components {

// OnActivate is raised when the form becomes the program's active form in place of another
// form of the program, or of none: when the program shows it, or when the desktop activates it,
// whichever comes first. Showing counts because a window manager or compositor may show a new
// window without ever activating it. Message boxes are not forms, and the program losing and
// regaining the desktop's focus changes nothing: so a single-form program raises it once, at
// its show, before the window is mapped, painted or given any input.
class TForm : public QWidget, public THandlerHolder {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // Does nothing: a form that tells a screen reader what a handler changed says it here.
    void HandlerRan(TObject* Sender) override;

protected:
    // To be called by a form once its layout is built: checks the event bindings, keeps the
    // controls' text readable in the desktop's palette (KeepControlsReadable) and gives the
    // focus to the first tab stop.
    void Loaded();

    bool event(QEvent* event) override;

private:
    bool BecomeActiveForm(QEvent* event);

    bool activatedOnce = false;
};

// Checks the bindings both ways: every "On..." property of the form and its children names one
// of the form's handlers, and every handler that the form's own class declares (a slot
// `Name(TObject*)` below TForm) is named by at least one of them, since nothing else calls it.
// Throws EBindingError naming the first binding or handler that fails.
void CheckEventBindings(const TForm* form);

} // namespace components
