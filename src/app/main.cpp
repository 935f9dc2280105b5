// The program's entry: start the application, create the main window, run until it closes.
#include "U_Quillaby.h"
#include "components/application.h"
#include "components/desktop/platformdefaults.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    // The layout is in pixels for 96 dpi: scaled by the desktop's own factor, fractions kept,
    // the window keeps its size against the desktop's text and other windows. Rounding would
    // make it a fifth too small at 1.25 or a third too large at 1.5. Qt 6 passes the factor
    // through by default; this pins that choice against a change of default.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    components::ChooseStartDefaults();
    components::Application.Initialize(argc, argv);
    components::ChoosePlatformDefaults();
    // Ties the window to its desktop entry, for the icon and name a Wayland desktop shows.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quillaby.Quillaby"));
    components::Application.CreateForm(Form1);
    return components::Application.Run();
}
