// The command line that the program hands on to Qt: only what a desktop needs to start it.
#include "arguments.h"

#include <array>
#include <string_view>

namespace components {

namespace {

    bool IsKeptOption(std::string_view argument)
    {
        // Qt reads "--name" as "-name".
        if (argument.substr(0, 2) == "--")
            argument.remove_prefix(1);
        constexpr std::array<std::string_view, 3> kept = { "-platform", "-display", "-session" };
        for (const std::string_view option : kept) {
            if (argument == option)
                return true;
        }
        return false;
    }

} // namespace

void KeepDesktopArguments(int& argc, char** argv)
{
    int kept = argc > 0 ? 1 : 0;
    for (int i = 1; i < argc; ++i) {
        if (IsKeptOption(argv[i]) && i + 1 < argc) {
            argv[kept++] = argv[i];
            argv[kept++] = argv[++i];
        }
    }
    for (int i = kept; i < argc; ++i)
        argv[i] = nullptr;
    argc = kept;
}

} // namespace components
