"""Under GNOME with both a Wayland and an X display, a platform the user names wins, and the
web browser that the credit line starts sees the user's own environment.

Usage: web_page.py PROGRAM HOME_PAGE
An Xvfb and weston's headless compositor run side by side, with XDG_CURRENT_DESKTOP=GNOME, as
in GNOME's Wayland session with XWayland. Without a platform of the user's, the program goes
through X. Each case starts it with the user's QT_QPA_PLATFORM or none: the program must run on
the platform plugin the case names, and, where that is X, a click on the credit line must start
the desktop's web browser (a stand-in xdg-open first on PATH, which keeps its arguments and
environment) on HOME_PAGE, with QT_QPA_PLATFORM as the user had it, set or not: never the
program's own choice. Weston's headless backend has no pointer, so on Wayland the page is not
opened. The program prints nothing.
"""

import json
import os
import stat
import sys

from desktop import Desktop, WaylandDesktop, check, check_equal, log_folder, wait_for
from wayland_graphics import mapped_libraries

CREDIT_LINE = "Quillaby, by the Quillaby team: click here to visit its home page"
# Each case: its name, the user's QT_QPA_PLATFORM (None: unset), and the platform plugin that
# must be loaded.
CASES = [
    ("no platform of the user's", None, "xcb"),
    ("the user's X", "xcb", "xcb"),
    ("the user's list, the one the program would choose", "xcb;wayland", "xcb"),
    ("the user's list, Wayland first", "wayland;xcb", "wayland"),
    ("the user's Wayland", "wayland", "wayland"),
]
# The stand-in browser: what it was started with, as JSON, into the file named.
BROWSER = """#!{python}
import json, os, sys
with open({path!r} + ".part", "w") as record:
    json.dump({{"arguments": sys.argv[1:], "environment": dict(os.environ)}}, record)
os.rename({path!r} + ".part", {path!r})
"""


class GnomeDisplaysDesktop(Desktop):
    """An Xvfb and weston beside it: a session with both an X and a Wayland display."""

    SOCKET = WaylandDesktop.SOCKET
    PLATFORM = {}

    def _start_display(self, env):
        super()._start_display(env)
        WaylandDesktop._start_display(self, env)

    def game_window(self, process):
        if on_wayland(process.pid):
            return None  # known to AT-SPI alone
        return super().game_window(process)


def platform_plugin(pid):
    """The platform plugin that the process loaded: xcb or wayland; None before it has one."""
    plugins = [lib for lib in mapped_libraries(pid) if "/platforms/" in lib]
    if any("libqxcb" in lib for lib in plugins):
        return "xcb"
    if any("libqwayland" in lib for lib in plugins):
        return "wayland"
    return None


def on_wayland(pid):
    return wait_for("the platform plugin loaded", lambda: platform_plugin(pid)) == "wayland"


def main(program, home_page):
    bin_folder = os.path.join(os.getcwd(), "bin")
    os.makedirs(bin_folder, exist_ok=True)
    with GnomeDisplaysDesktop(workdir=log_folder("web-page")) as desktop:
        import reader

        for number, (name, platform, plugin) in enumerate(CASES):
            record = os.path.join(desktop.scratch, f"browser-{number}.json")
            browser = os.path.join(bin_folder, "xdg-open")
            with open(browser, "w") as script:
                script.write(BROWSER.format(python=sys.executable, path=record))
            os.chmod(browser, os.stat(browser).st_mode | stat.S_IXUSR)
            env = {"XDG_CURRENT_DESKTOP": "GNOME",
                   "PATH": bin_folder + os.pathsep + desktop.env["PATH"]}
            if platform is not None:
                env["QT_QPA_PLATFORM"] = platform
            process, _, app = desktop.start_game(program, env=env)
            check_equal(platform_plugin(process.pid), plugin, f"{name}: the platform plugin")

            if plugin == "xcb":
                x, y, width, height = reader.extents(app.control(CREDIT_LINE))
                desktop.click(x + width // 2, y + height // 2)
                # Off the line again: xdotool's mousemove --sync waits for a move, and the next
                # case's line is where this one's was.
                desktop.run("xdotool", "mousemove", "--sync", "0", "0")
                wait_for(f"{name}: the web browser started", lambda: os.path.exists(record))
                with open(record) as recorded:
                    started = json.load(recorded)
                check_equal(started["arguments"], [home_page], f"{name}: the browser's arguments")
                check_equal(started["environment"].get("QT_QPA_PLATFORM"), platform,
                            f"{name}: the browser's QT_QPA_PLATFORM")
            check(process.poll() is None, f"{name}: the program has exited")
            process.terminate()
            process.wait(timeout=30)
            with open(os.path.join(desktop.workdir, os.path.basename(program) + ".log")) as printed:
                check_equal(printed.read(), "", f"{name}: what the program printed")
            opened = "the page opened with it" if plugin == "xcb" else "the page not opened"
            print(f"{name}: on {plugin}, {opened}")


if __name__ == "__main__":
    main(*sys.argv[1:3])
