// The program's entry: start the application, create the main window, run until it closes.
#include "U_Quillaby.h"
#include "components/application.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    components::Application.Initialize(argc, argv);
    // Ties the window to its desktop entry, for the icon and name a Wayland desktop shows.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quillaby.Quillaby"));
    components::Application.CreateForm(Form1);
    return components::Application.Run();
}
