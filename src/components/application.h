// The application object and the screen: start-up, the message loop, the title, the cursor.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QApplication;
class QWidget;

namespace components {

class TForm;

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates the Qt application unless one exists already (as in a test). Where no display
    // can be opened, says so in one line on standard error and exits with status 1.
    void Initialize(int& argc, char** argv);

    // Builds a form that the application owns; the first one becomes the main form.
    template <class Form> void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        Adopt(std::move(form));
    }

    // Shows the main form centred and asks for its activation, then processes messages until
    // it is closed. The owned forms are destroyed before it returns. Returns the exit status.
    int Run();

    // Handles the events pending now, painting included, but holds the player's input (mouse,
    // keys, wheel) queued, so that no handler runs inside the running one. The next event loop
    // to run takes the held input: the message loop once the handler has returned, which then
    // handles it at once; or the loop of a message box that the handler opens meanwhile, which
    // drops all of it, since the modal box blocks the form it was aimed at (a click held for
    // the board is lost, not acted on under the box or after it).
    void ProcessMessages();

    // The executable's file name up to its first full stop, every character after the first
    // in lower case: the caption of message boxes.
    std::string Title() const;

    // Bracket every handler run (see RaiseEvent).
    void BeginHandler();
    void EndHandler();

private:
    void Adopt(std::unique_ptr<TForm> form);

    std::unique_ptr<QApplication> ownQtApplication;
    std::vector<std::unique_ptr<TForm>> forms;
    int handlerDepth = 0;
    bool inputHeld = false;
};

std::string ApplicationTitleFor(const std::string& executablePath);

enum TCursor : int { crDefault = 0, crHourGlass = -11 };

class TScreen {
public:
    TCursor Cursor() const { return cursor; }
    // Any cursor but crDefault shows as an application-wide override; it is never stacked.
    void SetCursor(TCursor value);

private:
    TCursor cursor = crDefault;
};

extern TApplication Application;
extern TScreen Screen;

// Centres the window, frame included, on the available area of its screen.
void CentreOnScreen(QWidget& window);

} // namespace components
