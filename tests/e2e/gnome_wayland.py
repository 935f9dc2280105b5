"""The program in GNOME's Wayland session: every button of its title bar does what it shows.

Usage: gnome_wayland.py PROGRAM gnome|every-button
GNOME's compositor, mutter, runs nested in a window of the Xvfb, with its Wayland socket and its
Xwayland, as a GNOME session has them; the program starts with that session's variables and no
platform named. Mutter draws the window's title bar: for this window of fixed size no maximize
button, whatever buttons the desktop's layout asks for. With GNOME's own layout there is only
close; with a layout that asks for minimize, maximize and close, minimize and close. The
buttons are found on screenshots of the title bar and clicked with XTEST input on the Xvfb:
minimize hides the window, close ends the program. No OpenGL driver is loaded and the program
prints nothing.
"""

import collections
import os
import re
import subprocess
import sys

from desktop import GI, Desktop, Failure, Screenshot, check, check_equal, log_folder, require_tools
from desktop import runs_of, wait_for
from wayland_graphics import mapped_drivers, mapped_libraries

SOCKET = "quillaby-gnome"
# The nested compositor's one monitor, at scale 1.
MONITOR = (1200, 900)
# Each case: its name, the title bar buttons of GNOME's layout setting (None: GNOME's default),
# and the buttons mutter must draw, from left to right.
CASES = {
    "gnome": ("GNOME's own layout", None, ["close"]),
    "every-button": ("a layout with every button", "appmenu:minimize,maximize,close",
                     ["minimize", "close"]),
}
# Columns of the title bar whose ink is less than this far apart belong to one mark: a letter of
# the title from the next, or the parts of one button's symbol.
MARK_GAP = 8
# How far in from the title bar's edges its marks are looked for: its outline and rounded corners
# are none.
EDGE = 5


class GnomeWaylandDesktop(Desktop):
    """Mutter nested on the Xvfb, with Wayland and Xwayland, its settings in a key file of
    the desktop's own (button_layout, if given, is the title bar's layout)."""

    PLATFORM = {}

    def __init__(self, button_layout=None, **kwargs):
        super().__init__(width=MONITOR[0] + 100, height=MONITOR[1] + 100, **kwargs)
        self.button_layout = button_layout
        self.session = None
        self.stage = None

    def _start(self):
        super()._start()
        require_tools("mutter", "Xwayland", GI)
        # GLib's key file backend: the settings are the desktop's own, with no dconf service.
        settings = os.path.join(self.env["XDG_CONFIG_HOME"], "glib-2.0", "settings")
        os.makedirs(settings)
        with open(os.path.join(settings, "keyfile"), "w") as keyfile:
            if self.button_layout:
                keyfile.write(f"[org/gnome/desktop/wm/preferences]\n"
                              f"button-layout='{self.button_layout}'\n")
        self.env["GSETTINGS_BACKEND"] = "keyfile"
        # Mutter 43 draws the title bars itself, from these settings. Mutter 44 and later leave
        # them to GTK 4 (mutter-x11-frames), which takes the layout from its own settings: in
        # a GNOME session from gnome-settings-daemon's XSETTINGS, which hand on the setting
        # above; here from GTK 4's settings file, given the same.
        layout = subprocess.run(
            [sys.executable, "-c", "from gi.repository import Gio; print(Gio.Settings.new("
             "'org.gnome.desktop.wm.preferences').get_string('button-layout'))"],
            env=self.env, check=True, capture_output=True, text=True).stdout.strip()
        gtk4 = os.path.join(self.env["XDG_CONFIG_HOME"], "gtk-4.0")
        os.makedirs(gtk4)
        with open(os.path.join(gtk4, "settings.ini"), "w") as gtk_settings:
            gtk_settings.write(f"[Settings]\ngtk-decoration-layout={layout}\n")
        log_path = os.path.join(self.workdir, "mutter.log")
        mutter = subprocess.Popen(
            ["mutter", "--nested", "--wayland", f"--wayland-display={SOCKET}"],
            env=dict(self.env, MUTTER_DEBUG_DUMMY_MODE_SPECS=f"{MONITOR[0]}x{MONITOR[1]}"),
            stdin=subprocess.DEVNULL, stdout=open(log_path, "w"), stderr=subprocess.STDOUT)
        self.processes.append(mutter)

        def xwayland_display():
            check(mutter.poll() is None, f"mutter exited with status {mutter.returncode}")
            with open(log_path) as log:
                found = re.search(r"Using public X11 display (:\d+)", log.read())
            socket = os.path.join(self.env["XDG_RUNTIME_DIR"], SOCKET)
            return found and os.path.exists(socket) and found.group(1)

        display = wait_for("mutter's Wayland socket and X display", xwayland_display)
        runtime = self.env["XDG_RUNTIME_DIR"]
        authority = wait_for("mutter's Xwayland authority file", lambda: [
            os.path.join(runtime, name) for name in os.listdir(runtime)
            if name.startswith(".mutter-Xwaylandauth")])[0]
        # As a GNOME session has them: what the program is started with.
        self.session = dict(self.env, WAYLAND_DISPLAY=SOCKET, DISPLAY=display,
                            XAUTHORITY=authority, XDG_CURRENT_DESKTOP="GNOME",
                            XDG_SESSION_TYPE="wayland")
        self.stage = wait_for("mutter's window on the Xvfb", self._stage)

    def _stage(self):
        """The top-left corner on the Xvfb of the window that mutter shows its monitor in."""
        for line in self.run("xwininfo", "-root", "-children").splitlines():
            found = re.search(r"(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)$", line.strip())
            if found and tuple(map(int, found.groups()[:2])) == MONITOR:
                return int(found.group(3)), int(found.group(4))
        return None

    def game_window(self, process):
        return wait_for("the window shown", lambda: window_of(self, process.pid))

    def in_session(self, *command):
        return subprocess.run(command, env=self.session, check=True, capture_output=True,
                              text=True).stdout


def window_of(desktop, pid):
    """The program's window on Xwayland, once it is shown; else None."""
    # All criteria: mutter 44 and later frame it in a window of the same title.
    found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                            "--name", "^Quillaby$"], env=desktop.session, capture_output=True,
                           text=True).stdout.split()
    return found[0] if found else None


def title_bar(desktop, window):
    """The window's title bar on the Xvfb, (left, top, width, height), read of the frame that
    mutter reports on Xwayland; None until the window is framed."""
    extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)",
                        desktop.in_session("xprop", "-id", window, "_NET_FRAME_EXTENTS"))
    if not extents:
        return None
    left, right, top, _ = map(int, extents.groups())
    info = {}
    for line in desktop.in_session("xwininfo", "-id", window).splitlines():
        key, _, value = line.strip().partition(":")
        info[key] = value.strip()
    x, y = int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"])
    width = int(info["Width"])
    stage_x, stage_y = desktop.stage
    return stage_x + x - left, stage_y + y - top, left + width + right, top


def marks(desktop, bar):
    """The marks drawn on the title bar, from left to right, as (first column, end column) in
    the screen's coordinates: the title and each button's symbol."""
    left, top, width, height = bar
    shot = Screenshot(desktop, bar)
    # The bar's own colour is the one most of its pixels have.
    background = collections.Counter(shot.colour(left + x, top + y)
                                     for x in range(width) for y in range(height)).most_common(1)
    background = background[0][0]
    # Some pixels in from each edge: the frame's outline and its rounded corners are no mark.
    inked = [EDGE <= x < width - EDGE
             and any(sum(abs(a - b) for a, b in zip(shot.colour(left + x, top + y), background))
                     > 150 for y in range(EDGE, height - EDGE))
             for x in range(width)]
    found = []
    for start, end in runs_of(inked):
        if found and start - found[-1][1] < MARK_GAP:
            found[-1] = (found[-1][0], end)
        else:
            found.append((start, end))
    return [(left + start, left + end) for start, end in found]


def buttons_of(desktop, bar):
    """The middles of the buttons' symbols, from left to right: the marks right of the title,
    which is centred on the bar."""
    found = marks(desktop, bar)
    centre = bar[0] + bar[2] // 2
    title = min(found, key=lambda mark: abs((mark[0] + mark[1]) / 2 - centre), default=None)
    return [((start + end) // 2, bar[1] + bar[3] // 2) for start, end in found
            if title and start >= title[1]]


def iconic(desktop, window):
    """Whether the window is minimized, as its WM_STATE says."""
    return "Iconic" in desktop.in_session("xprop", "-id", window, "WM_STATE")


def main(program, case):
    require_tools("xprop", "xwininfo", "xdotool")
    name, layout, expected = CASES[case]
    with GnomeWaylandDesktop(button_layout=layout, workdir=log_folder(f"gnome-wayland-{case}")) \
            as desktop:
        process, window, _ = desktop.start_game(program, env=desktop.session)
        check_equal(mapped_drivers(process.pid), [], f"{name}: OpenGL libraries mapped")
        check(any("libqxcb" in lib for lib in mapped_libraries(process.pid)),
              f"{name}: the window is not shown through Xwayland")

        # Read once mutter has placed the window and drawn its title bar: two reads alike, the
        # title among the marks. Mutter may move the window once it knows its size.
        last = []

        def drawn():
            bar = title_bar(desktop, window)
            found = (bar, buttons_of(desktop, bar)) if bar else None
            settled = found and found[1] and found == (last[0] if last else None)
            last[:] = [found]
            return found if settled else None

        try:
            bar, buttons = wait_for(f"mutter to draw the title bar ({name})", drawn)
        except Failure:
            desktop.screenshot(os.path.join(desktop.workdir, f"{name}.png"))
            raise
        if len(buttons) != len(expected):
            desktop.screenshot(os.path.join(desktop.workdir, f"{name}.png"))
        check_equal(len(buttons), len(expected), f"{name}: buttons on the title bar "
                    f"(marks at {marks(desktop, bar)}, the bar at {bar})")

        for (x, y), button in zip(buttons, expected):
            desktop.click(x, y)
            if button == "minimize":
                wait_for(f"{name}: the window minimized", lambda: iconic(desktop, window))

                # Shown again as the shell shows it: the window manager is asked to activate it,
                # again until the bar is drawn as before. On two busy cores, with mutter 43
                # (Debian 12), the bar's buttons were once not found again within 30 s of the
                # window's return when it was asked only until the window came back.
                def activate():
                    subprocess.run(["xdotool", "windowactivate", window], env=desktop.session,
                                   capture_output=True, timeout=30)

                def shown_again():
                    activate()
                    return not iconic(desktop, window) and title_bar(desktop, window) == bar

                wait_for(f"{name}: the window shown again", shown_again, interval=0.5)
                # The pointer off the bar, whose button under it is lit.
                desktop.run("xdotool", "mousemove", "--sync", str(desktop.stage[0] + 1),
                            str(desktop.stage[1] + 1))

                def drawn_again():
                    if buttons_of(desktop, bar) == buttons:
                        return True
                    activate()
                    return False

                wait_for(f"{name}: the title bar drawn again", drawn_again, interval=0.5)
            else:
                wait_for(f"{name}: the program to exit", lambda: process.poll() is not None)
                check_equal(process.returncode, 0, f"{name}: exit status after close")
        with open(os.path.join(desktop.workdir, os.path.basename(program) + ".log")) as printed:
            check_equal(printed.read(), "", f"{name}: what the program printed")
        print(f"{name}: {', '.join(expected)} on the title bar, each does what it shows")


if __name__ == "__main__":
    main(*sys.argv[1:3])
