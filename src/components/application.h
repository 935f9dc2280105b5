// The application object and the screen: start-up, the message loop, the title, the cursor.
#pragma once

#include "desktop/platformdefaults.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QApplication;
class QWidget;

namespace components {

class TScreenReaderKeys;

// A layout that binds its events wrongly: a program cannot start with it.
class EBindingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The program's start-up, every step in its order: runs the program (argc, argv) with a
    // main form of class Form, reference set to it, tied to the desktop entry named, until that
    // form is closed. Returns the exit status.
    //
    // The order matters. Qt reads its scaling, platform and theme choices as the application
    // object is made, so those come before it; what depends on the platform loaded (Qt's
    // Wayland title bar) and the desktop's style (D-Bus, the palette) need the application,
    // and come before the form is built, which takes its first colours then; the defaults
    // leave the environment only once the first window is shown, as Qt reads some of them
    // only then.
    template <class Form>
    int Start(int& argc, char** argv, const char* desktopFileName, Form*& reference)
    {
        PinScaling();
        platformDefaults.ChooseStartDefaults();
        Initialize(argc, argv);
        platformDefaults.ChoosePlatformDefaults();
        NameDesktopEntry(desktopFileName);
        CreateForm(reference);
        return Run();
    }

    // Creates the Qt application unless one exists already (as in a test). Where no display
    // can be opened, says so in one line on standard error and exits with status 1.
    void Initialize(int& argc, char** argv);

    // Builds a form that the application owns; the first one becomes the main form. Where the
    // form's layout binds its events wrongly, says so in one line on standard error and exits
    // with status 1.
    template <class Form> void CreateForm(Form*& reference)
    {
        std::unique_ptr<Form> form;
        try {
            form = std::make_unique<Form>();
        } catch (const EBindingError& error) {
            CannotBuildForm(error.what());
        }
        reference = form.get();
        Adopt(std::move(form));
    }

    // Shows the main form placed by PlaceOnDesktop and asks for its activation, then processes
    // messages until it is closed. The owned forms are destroyed
    // before it returns. Returns the exit status.
    int Run();

    // Input held during a handler, the whole protocol:
    // - RaiseEvent runs every handler inside a HandlerRun; runs nest when a handler raises
    //   another event.
    // - ProcessMessages, called by a handler, handles the events pending now, painting
    //   included, but leaves the player's input (mouse, keys, wheel) in Qt's queue, so that no
    //   handler runs inside the running one.
    // - When the outermost run ends, the input held back is handled next, in the order it came:
    //   the loop is woken for it, since nothing else would signal that queue.
    // - A message box that the handler opens before then runs a loop of its own, which takes
    //   the held input and drops it, since the modal box blocks the form it was aimed at: a
    //   click held for the board is lost, not acted on under the box or after it.
    // - Keys that the desktop's screen reader may take for its own are held until it has
    //   answered (TScreenReaderKeys), and the input after them with them; ProcessMessages lets
    //   none of that through either.
    void ProcessMessages();
    class HandlerRun {
    public:
        HandlerRun();
        ~HandlerRun();
        HandlerRun(const HandlerRun&) = delete;
        HandlerRun& operator=(const HandlerRun&) = delete;
    };

    // The executable's file name up to its first full stop, every character after the first
    // in lower case: the caption of message boxes.
    std::string Title() const;

private:
    static void PinScaling();
    static void NameDesktopEntry(const char* desktopFileName);
    void Adopt(std::unique_ptr<QWidget> form);
    [[noreturn]] void CannotBuildForm(const char* why);

    TPlatformDefaults platformDefaults;
    std::unique_ptr<QApplication> ownQtApplication;
    // The Qt application's own, which hands it every event first.
    TScreenReaderKeys* screenReaderKeys = nullptr;
    std::vector<std::unique_ptr<QWidget>> forms;
    // Held input: the runs now open, and whether one of them held input back.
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

// Centres the window, frame included, on the available area of its screen; on Wayland, where
// the compositor places every window, leaves it to the compositor.
void CentreOnScreen(QWidget& window);
// Places the window, frame included, on the work area of a monitor as FramePosition says; on
// Wayland, where the compositor places every window, leaves it to the compositor.
void PlaceOnDesktop(QWidget& window);

} // namespace components
