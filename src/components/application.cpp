// The application object and the screen: start-up, the message loop, the title, the cursor.
#include "application.h"

#include "ansistring.h"
#include "desktop/arguments.h"
#include "desktop/placement.h"
#include "desktop/platformdefaults.h"
#include "desktop/screenreaderkeys.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace components {

TApplication Application;
TScreen Screen;

namespace {

    QtMessageHandler previousMessageHandler = nullptr;

    struct HeldMessage {
        QtMsgType type;
        QByteArray category;
        QString text;
    };
    std::vector<HeldMessage> heldMessages;

    // Qt ends with qFatal (an abort and a core dump) when its platform plugin cannot start,
    // after warnings of its own. A desktop program should rather say why in one line and
    // leave quietly; so Qt's messages are held while it starts, and let through after.
    void StartUpMessageHandler(QtMsgType type, const QMessageLogContext& context,
                               const QString& text)
    {
        if (type != QtFatalMsg) {
            heldMessages.push_back({ type, context.category, text });
            return;
        }
        // The first warning names the cause ("could not connect to display :1"); the fatal
        // message itself only says that no platform plugin could start.
        const QString cause = heldMessages.empty() ? text : heldMessages.front().text;
        std::fprintf(stderr, "quillaby: cannot open a window: %s\n",
                     qPrintable(cause.section(QLatin1Char('\n'), 0, 0).trimmed()));
        std::_Exit(EXIT_FAILURE);
    }

    // Qt's application object, with the player's input looked at before anything else in the
    // program sees it, Qt's own application event filters included. It owns what holds the
    // input, which so stays reachable when the process ends inside the event loop.
    class ScreenReaderAwareApplication final : public QApplication {
    public:
        ScreenReaderAwareApplication(int& argc, char** argv)
            : QApplication(argc, argv)
            , screenReaderKeys(AtSpiKeyListeners())
        {
        }

        bool notify(QObject* receiver, QEvent* event) override
        {
            if (screenReaderKeys.Intercept(receiver, event))
                return true;
            return QApplication::notify(receiver, event);
        }

        TScreenReaderKeys screenReaderKeys;
    };

    void ReleaseHeldMessages()
    {
        for (const HeldMessage& message : heldMessages) {
            const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
            if (previousMessageHandler)
                previousMessageHandler(message.type, context, message.text);
            else
                std::fprintf(stderr, "%s\n", qPrintable(message.text));
        }
        heldMessages.clear();
    }

} // namespace

TApplication::TApplication() = default;
TApplication::~TApplication()
{
    // Forms are still here only when the process ends from inside the message loop, as Qt
    // ends it when the X server goes away. Tearing widgets down then crashes in Qt's
    // accessibility code or hangs, and the process is ending anyway: leave them to it. Seen
    // on Qt 6.4.2, Debian 12, a SIGSEGV in QAccessibleEvent::accessibleInterface under
    // ~QWidget, and on Qt 6.8.2, Debian 13, a hang in QWindow::close under ~QWidget, waiting
    // in QWindowSystemInterface::flushWindowSystemEvents for the X connection's reader: with
    // the forms destroyed here, ctest -R e2e_without_display reports the program killed by
    // signal 11 when its X server went (6.4.2), or its wait for the program timing out (6.8.2).
    for (std::unique_ptr<QWidget>& form : forms)
        static_cast<void>(form.release());
    static_cast<void>(ownQtApplication.release());
}

void TApplication::PinScaling()
{
    // The layout is in pixels for 96 dpi: scaled by the desktop's own factor, fractions kept,
    // the window keeps its size against the desktop's text and other windows. Rounding would
    // make it a fifth too small at 1.25 or a third too large at 1.5. Qt 6 passes the factor
    // through by default; this pins that choice against a change of default.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

void TApplication::NameDesktopEntry(const char* desktopFileName)
{
    // Ties the window to its desktop entry, for the icon and name a Wayland desktop shows.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(desktopFileName));
}

void TApplication::Initialize(int& argc, char** argv)
{
    if (QCoreApplication::instance())
        return;
    KeepDesktopArguments(argc, argv);
    previousMessageHandler = qInstallMessageHandler(StartUpMessageHandler);
    auto application = std::make_unique<ScreenReaderAwareApplication>(argc, argv);
    screenReaderKeys = &application->screenReaderKeys;
    ownQtApplication = std::move(application);
    qInstallMessageHandler(previousMessageHandler);
    ReleaseHeldMessages();
}

void TApplication::Adopt(std::unique_ptr<QWidget> form)
{
    forms.push_back(std::move(form));
}

void TApplication::CannotBuildForm(const char* why)
{
    std::fprintf(stderr, "quillaby: cannot build the window: %s\n", why);
    forms.clear();
    ownQtApplication.reset();
    std::exit(EXIT_FAILURE);
}

int TApplication::Run()
{
    int status = EXIT_SUCCESS;
    if (!forms.empty()) {
        QWidget& mainForm = *forms.front();
        PlaceOnDesktop(mainForm);
        // Showing a form raises its OnActivate, whether or not the desktop activates it after.
        mainForm.show();
        platformDefaults.ForgetPlatformDefaults();
        // Without a window manager X11 does not activate a window that is merely shown.
        mainForm.activateWindow();
        status = QApplication::exec();
    }
    forms.clear();
    screenReaderKeys = nullptr;
    ownQtApplication.reset();
    return status;
}

void TApplication::ProcessMessages()
{
    if (screenReaderKeys)
        screenReaderKeys->Pause();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (screenReaderKeys)
        screenReaderKeys->Resume();
    inputHeld = true;
}

TApplication::HandlerRun::HandlerRun()
{
    ++Application.handlerDepth;
}

TApplication::HandlerRun::~HandlerRun()
{
    if (--Application.handlerDepth > 0 || !Application.inputHeld)
        return;
    Application.inputHeld = false;
    // The input held back sits in Qt's own queue, which no file descriptor signals: wake the
    // loop, or a click made during the run would wait for the next unrelated event.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

std::string TApplication::Title() const
{
    return ApplicationTitleFor(ToAnsi(QCoreApplication::applicationFilePath()));
}

std::string ApplicationTitleFor(const std::string& executablePath)
{
    const std::size_t slash = executablePath.find_last_of('/');
    std::string name
        = slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    for (std::size_t i = 1; i < name.size(); ++i) {
        const char c = name[i];
        if (c >= 'A' && c <= 'Z')
            name[i] = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

void TScreen::SetCursor(TCursor value)
{
    if (value == cursor)
        return;
    if (cursor == crDefault)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (value == crDefault)
        QGuiApplication::restoreOverrideCursor();
    cursor = value;
}

void CentreOnScreen(QWidget& window)
{
    // A Wayland client cannot place its windows: the compositor does, and a position asked
    // for is ignored. So nothing is asked there.
    if (OnWayland())
        return;
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize frameExtra = window.frameGeometry().size() - window.geometry().size();
    const QSize outer = window.size() + frameExtra;
    const QRect frame
        = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, outer, screen->availableGeometry());
    window.move(frame.topLeft());
}

void PlaceOnDesktop(QWidget& window)
{
    if (OnWayland())
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<QRect> workAreas;
    for (const QScreen* screen : screens)
        workAreas.push_back(screen->availableGeometry());
    const int pointerMonitor = int(screens.indexOf(QGuiApplication::screenAt(QCursor::pos())));
    const QSize frameExtra = window.frameGeometry().size() - window.geometry().size();
    window.move(FramePosition(window.size() + frameExtra, workAreas, pointerMonitor));
}

} // namespace components
