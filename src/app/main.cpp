// The program's entry: start the application with its main window, run until it closes.
#include "U_Quillaby.h"
#include "components/application.h"

int main(int argc, char* argv[])
{
    return components::Application.Start(argc, argv, "io.github.quillaby.Quillaby", Form1);
}
