// The program's entry: start the application, create the main window, run until it closes.
#include "U_Quillaby.h"
#include "components/application.h"

int main(int argc, char* argv[])
{
    components::Application.Initialize(argc, argv);
    components::Application.CreateForm(Form1);
    return components::Application.Run();
}
