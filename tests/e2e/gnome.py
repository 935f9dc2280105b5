"""The program under GNOME on an X server: no GTK in it, one accessible application, the
desktop's dark style followed.

Usage: gnome.py PROGRAM
With XDG_CURRENT_DESKTOP=GNOME and Qt's GTK 3 theme installed (Debian's qt6-gtk-platformtheme),
Qt would load GTK. Each case starts the program with the desktop's style told by one source: the
desktop portal's colour scheme, GNOME's colour scheme and GTK theme as the portal offers them
(a stand-in portal on the session bus, fake_portal.py), or the GTK_THEME variable. In each, no
GTK or GDK library is mapped, the registry lists one application with the program's pid, the
window's background is dark exactly where a source says dark, and the program prints nothing.
"""

import json
import os
import subprocess
import sys

from desktop import GI, QT_PLUGINS, Desktop, Screenshot, check_equal, log_folder, require_tools
from desktop import wait_for

GTK_THEME_PLUGIN = f"{QT_PLUGINS}/platformthemes/libqgtk3.so"
APPEARANCE = "org.freedesktop.appearance"
GNOME = "org.gnome.desktop.interface"

# Each case: its name, the portal's settings (None: no portal runs), the environment it adds,
# and whether the window must be dark.
CASES = [
    ("no preference", None, {}, False),
    ("a portal without one", {f"{APPEARANCE} color-scheme": ["u", 0]}, {}, False),
    ("the portal's colour scheme", {f"{APPEARANCE} color-scheme": ["u", 1]}, {}, True),
    ("the portal's light scheme over a dark GTK_THEME", {f"{APPEARANCE} color-scheme": ["u", 2]},
     {"GTK_THEME": "Adwaita:dark"}, False),
    ("GNOME's colour scheme", {f"{GNOME} color-scheme": ["s", "prefer-dark"]}, {}, True),
    ("GNOME's GTK theme", {f"{GNOME} gtk-theme": ["s", "Adwaita-dark"]}, {}, True),
    ("GNOME's light GTK theme", {f"{GNOME} gtk-theme": ["s", "Adwaita"]}, {}, False),
    ("GTK_THEME", None, {"GTK_THEME": "Adwaita:dark"}, True),
]
# A point of the window's own background, between the results and the instructions' box.
BACKGROUND_POINT = (420, 300)


def luminance(colour):
    return sum(weight * channel for weight, channel in zip((0.2126, 0.7152, 0.0722), colour))


def portal_running(desktop):
    owner = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
         "string:org.freedesktop.portal.Desktop"],
        env=desktop.env, capture_output=True, text=True)
    return "boolean true" in owner.stdout


def main(program):
    # Qt's GTK 3 theme must be there for its absence from the program to mean anything.
    require_tools("dbus-send", GTK_THEME_PLUGIN, GI)
    with Desktop(workdir=log_folder("gnome")) as desktop:
        import reader

        for name, settings, env, dark in CASES:
            portal = None
            if settings is not None:
                portal = subprocess.Popen(
                    [sys.executable, os.path.join(os.path.dirname(__file__), "fake_portal.py"),
                     json.dumps(settings)], env=desktop.env)
                wait_for(f"the stand-in portal ({name})", lambda: portal_running(desktop))
            process, window, _ = desktop.start_game(program,
                                                    env=dict(env, XDG_CURRENT_DESKTOP="GNOME"))

            with open(f"/proc/{process.pid}/maps") as maps:
                gtk = sorted({line.split()[-1] for line in maps
                              if "libgtk" in line or "libgdk" in line})
            check_equal(gtk, [], f"{name}: GTK libraries mapped")
            registered = [a for a in reader.children(reader.pyatspi.Registry.getDesktop(0))
                          if a is not None and a.get_process_id() == process.pid]
            check_equal(len(registered), 1, f"{name}: accessible applications of the program")

            left, top, _, _ = desktop.geometry(window)
            x, y = left + BACKGROUND_POINT[0], top + BACKGROUND_POINT[1]
            background = Screenshot(desktop, (x, y, 1, 1)).colour(x, y)
            check_equal(luminance(background) < 96, dark,
                        f"{name}: the window is dark (its background is {background})")

            process.terminate()
            process.wait(timeout=30)
            if portal:
                portal.terminate()
                portal.wait(timeout=30)
                wait_for(f"the stand-in portal to leave ({name})",
                         lambda: not portal_running(desktop))
            with open(os.path.join(desktop.workdir, os.path.basename(program) + ".log")) as printed:
                check_equal(printed.read(), "", f"{name}: what the program printed")
            print(f"{name}: {'dark' if dark else 'light'}, no GTK, one accessible application")


if __name__ == "__main__":
    main(sys.argv[1])
