"""What the program loads to show its window under weston, with the user's settings and without.

Usage: wayland_graphics.py PROGRAM
The window never draws with OpenGL, and no OpenGL driver may be mapped into the process (Mesa's
EGL and GL libraries, its DRI drivers and LLVM, Qt's EGL buffer integration) where Qt needs
none. Qt 6.4 loads its buffer integration to draw a title bar of its own: by default the
program turns that title bar off, and neither is loaded; under GNOME, whose compositor draws no
title bars, and for a user who names Qt's buffer integration or asks for Qt's title bar, Qt's
defaults stand, and both are. A user who names Wayland's EGL platform plugin has its buffer
integration loaded by that plugin, and the title bar stays off all the same. Qt 6.8 draws its
title bar without the integration: there Qt's title bar is kept in every case and no driver is
loaded in any but the EGL plugin's. Each run prints nothing.
"""

import os
import re
import sys

from desktop import WaylandDesktop, check, check_equal, log_folder

# Libraries of an OpenGL driver or of Qt's use of one. libEGL.so.1, libGLX.so.0, libOpenGL.so.0
# and libGLdispatch.so.0 are not among them: they are GLVND's dispatchers, which Qt's GUI
# library links on every platform and which load no driver by themselves.
DRIVER_LIBRARIES = ("libEGL_mesa", "libGLX_mesa", "_dri.so", "libLLVM", "libgallium", "libglapi",
                    "libgbm", "libwayland-egl", "libQt6OpenGL",
                    "libQt6WaylandEglClientHwIntegration", "libqt-plugin-wayland-egl")
TITLE_BAR_PLUGIN = "wayland-decoration-client/"

# Each case: its name, the environment it adds, whether Qt's defaults stand there, and whether
# the user's platform plugin loads the buffer integration itself.
CASES = [
    ("a desktop of its own", {}, False, False),
    ("GNOME", {"XDG_CURRENT_DESKTOP": "ubuntu:GNOME"}, True, False),
    ("the user's buffer integration", {"QT_WAYLAND_CLIENT_BUFFER_INTEGRATION": "wayland-egl"},
     True, False),
    ("the user's title bar", {"QT_WAYLAND_DISABLE_WINDOWDECORATION": "0"}, True, False),
    ("Wayland's EGL plugin", {"QT_QPA_PLATFORM": "wayland-egl"}, False, True),
]


def mapped_libraries(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return {line.split()[-1] for line in maps if "/" in line}


def mapped_drivers(pid):
    """The OpenGL driver libraries mapped into the process, sorted."""
    return sorted(lib for lib in mapped_libraries(pid) if any(d in lib for d in DRIVER_LIBRARIES))


def qt_version(pid):
    """The version of the Qt that the process runs, as (major, minor), from its QtCore."""
    found = [re.search(r"libQt6Core\.so\.(\d+)\.(\d+)", lib) for lib in mapped_libraries(pid)]
    return next(tuple(map(int, match.groups())) for match in found if match)


def main(program):
    with WaylandDesktop(workdir=log_folder("wayland-graphics")) as desktop:
        for name, env, qt_defaults, plugin_integration in CASES:
            # The board is set up when the window is shown.
            process, _, _ = desktop.start_game(program, env=env)
            drivers = mapped_drivers(process.pid)
            title_bar = sorted(lib for lib in mapped_libraries(process.pid)
                               if TITLE_BAR_PLUGIN in lib)
            version = qt_version(process.pid)
            # Qt 6.8 draws its title bar without the buffer integration: its defaults stand.
            title_bar_alone = version >= (6, 8)
            qt_defaults = qt_defaults or title_bar_alone
            if plugin_integration or (qt_defaults and not title_bar_alone):
                check(drivers, f"{name}: Qt's buffer integration was not loaded")
            else:
                check_equal(drivers, [], f"{name}: OpenGL libraries mapped")
            if qt_defaults:
                check(title_bar, f"{name}: Qt's title bar was not loaded")
            else:
                check_equal(title_bar, [], f"{name}: title bar plugins mapped")
            check(process.poll() is None, f"{name}: the program has exited")
            process.terminate()
            process.wait(timeout=30)
            with open(os.path.join(desktop.workdir, os.path.basename(program) + ".log")) as printed:
                check_equal(printed.read(), "", f"{name}: what the program printed")
            print(f"{name}, Qt {version[0]}.{version[1]}: "
                  f"{'no OpenGL' if not drivers else 'OpenGL'}, "
                  f"{'a title bar of Qt' if title_bar else 'no title bar of Qt'}")


if __name__ == "__main__":
    main(sys.argv[1])
