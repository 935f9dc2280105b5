"""The program under GNOME on an X server: no GTK in it, one accessible application, the
desktop's dark style followed, at start and as it changes.

Usage: gnome.py PROGRAM
With XDG_CURRENT_DESKTOP=GNOME and Qt's GTK 3 theme installed (Debian's qt6-gtk-platformtheme),
Qt would load GTK. Each case starts the program with the desktop's style told by one source: the
desktop portal's colour scheme, GNOME's colour scheme and GTK theme as the portal offers them
(a stand-in portal on the session bus, fake_portal.py), or the GTK_THEME variable. In each, no
GTK or GDK library is mapped, the registry lists one application with the program's pid, the
window's background is dark exactly where a source says dark, and the program prints nothing.
Then the program starts dark under the stand-in portal, which tells it of each change of the
desktop's style in turn, as the portal does: after each, the window is drawn pixel for pixel as
at a start in that style, and the program prints nothing. Last, under a portal that says dark
but holds back its answer to the program's read, the window is shown all the same, drawn light,
and turns dark once the portal answers.
"""

import json
import os
import select
import subprocess
import sys

from desktop import GI, QT_PLUGINS, Desktop, Failure, Screenshot, check, check_equal, log_folder
from desktop import require_tools, wait_for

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
# Each change of the desktop's style while the program runs (the portal says dark at first): its
# name, the settings changed, and whether the window must then be dark.
CHANGES = [
    ("to the portal's light scheme", {f"{APPEARANCE} color-scheme": ["u", 2]}, False),
    ("back to the portal's dark scheme", {f"{APPEARANCE} color-scheme": ["u", 1]}, True),
    ("to no preference", {f"{APPEARANCE} color-scheme": ["u", 0]}, False),
    ("to GNOME's dark colour scheme", {f"{GNOME} color-scheme": ["s", "prefer-dark"]}, True),
    ("to GNOME's light colour scheme", {f"{GNOME} color-scheme": ["s", "prefer-light"]}, False),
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


def settled_pixels(desktop, area, what):
    """The area's pixels once two grabs in a row are alike."""
    last = []

    def settled():
        grab = desktop.pixels(area)
        alike = last and grab == last[0]
        last[:] = [grab]
        return grab if alike else None

    return wait_for(f"{what}: the window drawn", settled)


def start_portal(desktop, settings, what, held=False):
    portal = subprocess.Popen(
        [sys.executable, os.path.join(os.path.dirname(__file__), "fake_portal.py"),
         json.dumps(settings), *(["held"] if held else [])],
        env=desktop.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    wait_for(f"the stand-in portal ({what})", lambda: portal_running(desktop))
    return portal


def tell_portal(portal, line):
    portal.stdin.write(line.encode() + b"\n")
    portal.stdin.flush()


def portal_says(portal, expected, what):
    """Waits for the stand-in portal's next line of output, and checks it."""
    said = b""

    def line_ended():
        nonlocal said
        while not said.endswith(b"\n") and select.select([portal.stdout], [], [], 0)[0]:
            byte = os.read(portal.stdout.fileno(), 1)
            check(byte, f"{what}: the stand-in portal has exited")
            said += byte
        return said.endswith(b"\n")

    wait_for(f"{what}: the stand-in portal's {expected!r}", line_ended)
    check_equal(said.decode().strip(), expected, what)


def end_portal(desktop, portal, what):
    portal.terminate()
    portal.wait(timeout=30)
    wait_for(f"the stand-in portal to leave ({what})", lambda: not portal_running(desktop))


def check_printed_nothing(desktop, program, what):
    with open(os.path.join(desktop.workdir, os.path.basename(program) + ".log")) as printed:
        check_equal(printed.read(), "", f"{what}: what the program printed")


def follow_changes(desktop, program, drawn):
    """Starts the program dark and changes the desktop's style under it; drawn holds the
    window's pixels at a start in each style (by whether it is dark)."""
    what = "the style changed while the program runs"
    portal = start_portal(desktop, {f"{APPEARANCE} color-scheme": ["u", 1]}, what)
    process, window, _ = desktop.start_game(program, env={"XDG_CURRENT_DESKTOP": "GNOME"})
    area = desktop.geometry(window)
    wait_for(f"{what}: the window drawn dark", lambda: desktop.pixels(area) == drawn[True])
    for name, settings, dark in CHANGES:
        tell_portal(portal, json.dumps(settings))
        portal_says(portal, "changed", f"{name}: the portal's answer")
        try:
            wait_for(f"{name}: the window drawn {'dark' if dark else 'light'} as at a start",
                     lambda: desktop.pixels(area) == drawn[dark])
        except Failure:
            desktop.screenshot(os.path.join(desktop.workdir, f"changed {name}.png"), area)
            raise
        print(f"changed {name}: {'dark' if dark else 'light'}, as at a start")
    check(process.poll() is None, f"{what}: the program has exited")
    process.terminate()
    process.wait(timeout=30)
    end_portal(desktop, portal, what)
    check_printed_nothing(desktop, program, what)


def late_answer(desktop, program, drawn):
    """Starts the program under a portal that says dark but holds its answer to the read: the
    window is shown all the same, drawn light, and turns dark once the portal answers."""
    what = "a portal that answers late"
    portal = start_portal(desktop, {f"{APPEARANCE} color-scheme": ["u", 1]}, what, held=True)
    process, window, _ = desktop.start_game(program, env={"XDG_CURRENT_DESKTOP": "GNOME"})
    # The first read, which the program gives up waiting for, and the one it asks again.
    for read in ("first", "second"):
        portal_says(portal, "asked", f"{what}: the portal's {read} read")
    area = desktop.geometry(window)
    wait_for(f"{what}: the window drawn light before the answer",
             lambda: desktop.pixels(area) == drawn[False])
    tell_portal(portal, "answer")
    portal_says(portal, "answered 2", f"{what}: the portal's answers")
    wait_for(f"{what}: the window drawn dark on the answer",
             lambda: desktop.pixels(area) == drawn[True])
    process.terminate()
    process.wait(timeout=30)
    end_portal(desktop, portal, what)
    check_printed_nothing(desktop, program, what)
    print(f"{what}: shown light, dark on the answer")


def main(program):
    # Qt's GTK 3 theme must be there for its absence from the program to mean anything.
    require_tools("dbus-send", GTK_THEME_PLUGIN, GI)
    with Desktop(workdir=log_folder("gnome")) as desktop:
        import reader

        # The window's pixels at a start in each style, by whether it is dark.
        drawn = {}
        for name, settings, env, dark in CASES:
            portal = start_portal(desktop, settings, name) if settings is not None else None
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
            if dark not in drawn:
                drawn[dark] = settled_pixels(desktop, desktop.geometry(window), name)

            process.terminate()
            process.wait(timeout=30)
            if portal:
                end_portal(desktop, portal, name)
            check_printed_nothing(desktop, program, name)
            print(f"{name}: {'dark' if dark else 'light'}, no GTK, one accessible application")

        follow_changes(desktop, program, drawn)
        late_answer(desktop, program, drawn)


if __name__ == "__main__":
    main(sys.argv[1])
