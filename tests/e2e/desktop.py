"""A private desktop for the real program: an X server, a D-Bus session, the accessibility bus.

Each Desktop starts its own Xvfb on a display number the server picks itself, its own D-Bus
session and runtime directory, so that tests can run side by side and leave nothing behind.
The program is started as a user starts it, and everything read of its state is read from
outside: through AT-SPI, as a screen reader reads it, or from screenshots. Input goes through
the X server with xdotool, which sends XTEST events.
"""

import collections
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# A window manager is not needed to start, activate or play the program; only Alt+F4 is the
# window manager's key (X itself has no such shortcut), so a desktop starts one on request.
WINDOW_MANAGER = "openbox"
SCREEN_READER = "orca"
# Input methods, each with m17n's latn-post: a composing engine that makes "e" then "'" one
# "é", and keeps each letter composing until the next key says whether a mark follows. Each:
# its engine's name, and the QT_IM_MODULE that Qt programs use it through.
INPUT_METHODS = {"ibus": ("m17n:t:latn-post", "ibus"), "fcitx5": ("m17n_t_latn-post", "fcitx")}

# Where Debian keeps Qt 6's plugins, GObject introspection for Python, and GTK 3's typelib,
# which the tests' own GTK and GLib programs load (drag_source.py, fake_portal.py).
QT_PLUGINS = "/usr/lib/x86_64-linux-gnu/qt6/plugins"
GI = "/usr/lib/python3/dist-packages/gi"
GTK_TYPELIB = "/usr/lib/x86_64-linux-gnu/girepository-1.0/Gtk-3.0.typelib"

# Generous, since a loaded two-core machine may take seconds where a desktop takes a blink.
DEFAULT_TIMEOUT = 30.0


# The Debian package of each tool the tests run, and of each file they need: a program, a
# module or plugin loaded by path, or a data file.
PACKAGES = {
    "Xvfb": "xvfb", "xdotool": "xdotool", "xwininfo": "x11-utils", "xprop": "x11-utils",
    "xmessage": "x11-utils", "import": "imagemagick", "compare": "imagemagick",
    "convert": "imagemagick", "dbus-daemon": "dbus", "dbus-send": "dbus", "openbox": "openbox",
    "desktop-file-validate": "desktop-file-utils", "appstreamcli": "appstream",
    "dpkg-deb": "dpkg", "dpkg": "dpkg", "lintian": "lintian", "readelf": "binutils",
    "fc-list": "fontconfig", "pgrep": "procps", "xclip": "xclip", "xrandr": "x11-xserver-utils",
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core", "orca": "orca",
    "weston": "weston", "mutter": "mutter", "Xwayland": "xwayland",
    "ibus-daemon": "ibus", "ibus": "ibus", "/usr/libexec/ibus-engine-m17n": "ibus-m17n",
    "/usr/share/m17n/latn-post.mim": "m17n-db",
    "fcitx5": "fcitx5", "fcitx5-remote": "fcitx5",
    "/usr/lib/x86_64-linux-gnu/fcitx5/m17n.so": "fcitx5-m17n",
    f"{QT_PLUGINS}/platforminputcontexts/libfcitx5platforminputcontextplugin.so":
        "fcitx5-frontend-qt6",
    f"{QT_PLUGINS}/platformthemes/libqt6ct.so": "qt6ct",
    "/usr/share/qt6ct/colors/darker.conf": "qt6ct",
    f"{QT_PLUGINS}/styles/adwaita.so": "adwaita-qt6",
    f"{QT_PLUGINS}/platformthemes/libqgtk3.so": "qt6-gtk-platformtheme",
    GI: "python3-gi", GTK_TYPELIB: "gir1.2-gtk-3.0",
}


class Failure(AssertionError):
    pass


# The program as start_game leaves it: its Popen, the X id of its window (None where there is no
# X server), and the program as AT-SPI shows it (a reader.Program).
Started = collections.namedtuple("Started", "process window app")


def log_folder(test):
    """A folder of the working directory for one test's logs: end-to-end tests run side by side
    in the same working directory, and a log that a test reads back must be its own."""
    folder = os.path.join(os.getcwd(), f"{test}-logs")
    os.makedirs(folder, exist_ok=True)
    return folder


def require_tools(*tools):
    """Ends the test, naming the Debian packages to install, when any of the tools is missing."""
    missing = [tool for tool in tools
               if not (os.path.exists(tool) if os.path.isabs(tool) else shutil.which(tool))]
    if missing:
        packages = sorted({PACKAGES.get(tool, tool) for tool in missing})
        print(f"{os.path.basename(sys.argv[0])} needs {', '.join(missing)}, not installed here: "
              f"install the Debian package{'s' if len(packages) > 1 else ''} {' '.join(packages)} "
              f"(scripts/install-deps test installs every tool the tests use)", file=sys.stderr)
        sys.exit(1)


def wait_for(what, probe, timeout=DEFAULT_TIMEOUT, interval=0.05):
    """Polls probe() until it returns something true, and returns that; fails after timeout."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = probe()
            if value:
                return value
        except Exception as error:  # a window or an accessible may vanish while we look
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(interval)


def check(condition, message):
    if not condition:
        raise Failure(message)


def check_equal(actual, expected, what):
    if actual != expected:
        raise Failure(f"{what}: expected {expected!r}, got {actual!r}")


def runs_of(flags):
    """The runs of true values in flags: [(start, end), ...], end excluded."""
    runs, start = [], None
    for index, flag in enumerate(list(flags) + [False]):
        if flag and start is None:
            start = index
        elif not flag and start is not None:
            runs.append((start, index))
            start = None
    return runs


class Screenshot:
    """An area (left, top, width, height) of the screen as RGB pixels, read in the coordinates
    of the screen (or, with origin, of the window or control at that origin). Areas and points
    given to its methods are in the same coordinates."""

    # A pixel whose red, green and blue add up to less is text.
    INK = 300

    def __init__(self, desktop, area, origin=None):
        self.left, self.top, self.width, self.height = area
        self.data = desktop.pixels(area)
        if origin is not None:
            self.left, self.top = origin

    def colour(self, x, y):
        i = ((y - self.top) * self.width + (x - self.left)) * 3
        return tuple(self.data[i:i + 3])

    def colours(self, area):
        """The colour of every pixel of the area (left, top, width, height), row by row."""
        left, top, width, height = area
        for y in range(top, top + height):
            start = ((y - self.top) * self.width + (left - self.left)) * 3
            row = self.data[start:start + width * 3]
            for x in range(width):
                yield tuple(row[x * 3:x * 3 + 3])

    def inked(self, x, y):
        return sum(self.colour(x, y)) < self.INK

    def ink_box(self, left, top, right, bottom):
        """The smallest (left, top, right, bottom) holding the ink in the area, or None."""
        points = [(x, y) for y in range(top, bottom) for x in range(left, right)
                  if self.inked(x, y)]
        if not points:
            return None
        xs, ys = [x for x, _ in points], [y for _, y in points]
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1)

    def bands(self, left, top, right, bottom):
        """The runs of rows with ink in the area, as (first row, row after the last)."""
        inked = (any(self.inked(x, y) for x in range(left, right)) for y in range(top, bottom))
        return [(top + start, top + end) for start, end in runs_of(inked)]

    def inked_rows(self, area, background):
        """For each row of the area (left, top, width, height), whether a pixel differs from
        background."""
        left, top, width, height = (round(v) for v in area)
        return [any(self.colour(x, y) != background for x in range(left, left + width))
                for y in range(top, top + height)]

    def filled_box(self, area, fill, grow, search=4):
        """The box around the pixels of colour fill near area, grown by its frame."""
        left, top, width, height = (round(v) for v in area)
        xs, ys = [], []
        for y in range(top - search, top + height + search):
            for x in range(left - search, left + width + search):
                if self.colour(x, y) == fill:
                    xs.append(x)
                    ys.append(y)
        check(xs, f"no pixel of {fill} near {area}")
        return (min(xs) - grow, min(ys) - grow, max(xs) - min(xs) + 1 + 2 * grow,
                max(ys) - min(ys) + 1 + 2 * grow)


class Desktop:
    """An Xvfb screen with a D-Bus session and AT-SPI. Use it as a context manager."""

    # What the programs launched here are told of their platform.
    PLATFORM = {"QT_QPA_PLATFORM": "xcb"}

    def __init__(self, width=1280, height=1024, workdir=None):
        """workdir, if given, keeps what the programs print, named after them (.log)."""
        self.width = width
        self.height = height
        self.processes = []
        self.dbus_pid = None
        self.scratch = tempfile.mkdtemp(prefix="quillaby-desktop-")
        self.workdir = workdir or self.scratch  # where the program's output is kept
        self.env = None
        self.input_method = None

    # --- start and stop -----------------------------------------------------------------

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _start(self):
        require_tools("Xvfb", "dbus-daemon", "xdotool", "xwininfo", "xprop", "import",
                      "/usr/libexec/at-spi-bus-launcher")
        runtime = os.path.join(self.scratch, "runtime")
        home = os.path.join(self.scratch, "home")
        os.makedirs(runtime, mode=0o700)
        os.makedirs(home)
        env = {
            key: value
            for key, value in os.environ.items()
            if not key.startswith(("QT_", "DBUS_", "AT_SPI", "XDG_", "WAYLAND", "DISPLAY"))
        }
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), LANG="C.UTF-8", LC_ALL="C.UTF-8")

        self._start_display(env)
        self._start_session_bus(env)

    def _start_display(self, env):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.scratch, "xvfb.log"), "w"), env=env)
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        check(number.isdigit(), "Xvfb did not report a display number (is it installed?)")
        env["DISPLAY"] = f":{number}"

    def _start_session_bus(self, env):
        # Our own session bus; it starts the accessibility bus launcher when first asked.
        started = subprocess.run(
            ["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1",
             "--nosyslog"],
            env=env, check=True, capture_output=True, text=True)
        address, pid = started.stdout.split()[:2]
        self.dbus_pid = int(pid)
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.env = env

        # The AT-SPI client in this process must talk to our buses, not the caller's.
        for key in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR",
                    "HOME"):
            if key in env:
                os.environ[key] = env[key]
            else:
                os.environ.pop(key, None)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes = []
        if self.dbus_pid:
            # The accessibility bus and its registry leave with the session bus.
            try:
                os.kill(self.dbus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            self.dbus_pid = None
        shutil.rmtree(self.scratch, ignore_errors=True)

    # --- programs -----------------------------------------------------------------------

    def launch(self, program, cwd=None, args=(), env=None):
        """Starts program as a user would, with accessibility on; returns its Popen.

        args are put on its command line, and env (a dict) adds to or overrides the desktop's
        environment for this program.
        """
        program = os.path.abspath(program)
        env = {**self.env, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", **self.PLATFORM, **(env or {})}
        log = open(os.path.join(self.workdir, os.path.basename(program) + ".log"), "w")
        process = subprocess.Popen([program, *args], cwd=cwd or self.scratch, env=env,
                                   stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def game_window(self, process):
        """The X id of the program's one window titled Quillaby, once it is shown."""
        windows = wait_for("the window titled Quillaby",
                           lambda: self.windows_named("Quillaby", process.pid))
        check_equal(len(windows), 1, "windows titled Quillaby")
        return windows[0]

    def start_game(self, program, focused=False, **launch):
        """Launches the program (with launch's args, env or cwd) and waits until its window is
        shown, AT-SPI reads it and its board is set up; with focused, also until the button has
        the keyboard focus, as it has from the start in an activated window. Returns Started."""
        import reader  # only now: AT-SPI must find this desktop's buses
        from facts import STARTING_BOARD

        process = self.launch(program, **launch)
        window = self.game_window(process)
        app = reader.Program(process.pid)
        wait_for("the board set up", lambda: app.board_rows() == STARTING_BOARD)
        if focused:
            button = app.control("Find one word ")
            wait_for("the button to have the focus", lambda: "focused" in reader.states(button))
        return Started(process, window, app)

    def start_window_manager(self):
        require_tools(WINDOW_MANAGER)
        manager = shutil.which(WINDOW_MANAGER)
        process = subprocess.Popen([manager, "--sm-disable"], env=self.env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=open(os.path.join(self.scratch, "wm.log"), "w"))
        self.processes.insert(1, process)  # stopped after the programs, before the X server
        wait_for("the window manager to take the screen",
                 lambda: "window id #" in self.xprop_root())
        return process

    def start_screen_reader(self, debug_log, speech=False):
        """Starts Orca with speech and braille off and its own empty preferences, writing what
        it does to debug_log; returns its Popen once Orca takes its keys (until then, a key
        meant for it reaches the program). It takes its keys from the X server, as on a
        desktop: with the default layout, the keypad's / is its left click. It runs beside any
        other Orca of the user, which it neither sees nor ends (isolated_orca.py).

        With speech, Orca speaks as a player hears it, but only into debug_log, each utterance
        a line "SPEECH OUTPUT: '...'" (spoken_lines reads them)."""
        require_tools(SCREEN_READER)
        import isolated_orca
        import pyatspi
        import reader

        preferences = os.path.join(self.scratch, "screen-reader")
        os.makedirs(preferences, exist_ok=True)
        voice = ["--speech-in-log"] if speech else ["--disable", "speech"]
        # A log of an earlier run would tell of an Orca that is not this one.
        if os.path.exists(debug_log):
            os.remove(debug_log)
        launcher = os.path.abspath(isolated_orca.__file__)
        process = subprocess.Popen(
            [sys.executable, launcher, *voice, "--disable", "braille", "--user-prefs", preferences,
             "--debug-file", debug_log],
            env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.workdir, "screen-reader.log"), "w"))
        self.processes.insert(1, process)  # stopped after the programs, before the X server

        def on_the_bus():
            return any(app is not None and app.name == "orca"
                       for app in reader.children(pyatspi.Registry.getDesktop(0)))

        def started():
            with open(debug_log) as log:
                return isolated_orca.STARTED_LINE in log.read()

        def listening():
            check(process.poll() is None, f"Orca stopped at start-up ({process.returncode})")
            if isolated_orca.VERSION < (48,):
                return on_the_bus() and reader.keystroke_listeners() > 0
            return os.path.exists(debug_log) and started()

        wait_for(f"Orca {isolated_orca.VERSION[0]} taking its keys", listening)
        return process

    def start_input_method(self, name):
        """Starts the input method (ibus or fcitx5) on this desktop with the composing engine;
        returns the QT_IM_MODULE for the programs launched after it."""
        engine, module = INPUT_METHODS[name]
        log = open(os.path.join(self.workdir, f"{name}.log"), "w")
        if name == "ibus":
            require_tools("ibus-daemon", "ibus", "/usr/libexec/ibus-engine-m17n",
                          "/usr/share/m17n/latn-post.mim")
            # No panel, emoji picker or settings service: the daemon and its engines only.
            command = ["ibus-daemon", "--single", "--panel=disable", "--emoji-extension=disable",
                       "--config=disable", "--cache=none"]
            ask = ["ibus", "engine"]
        else:
            require_tools("fcitx5", "fcitx5-remote", "/usr/lib/x86_64-linux-gnu/fcitx5/m17n.so",
                          f"{QT_PLUGINS}/platforminputcontexts/"
                          "libfcitx5platforminputcontextplugin.so",
                          "/usr/share/m17n/latn-post.mim")
            config = os.path.join(self.env["XDG_CONFIG_HOME"], "fcitx5")
            os.makedirs(config, exist_ok=True)
            # One group, the engine active in every window from the start.
            with open(os.path.join(config, "profile"), "w") as profile:
                profile.write("[Groups/0]\nName=Default\nDefault Layout=us\n"
                              f"DefaultIM={engine}\n\n[Groups/0/Items/0]\nName=keyboard-us\n"
                              f"Layout=\n\n[Groups/0/Items/1]\nName={engine}\nLayout=\n\n"
                              "[GroupOrder]\n0=Default\n")
            with open(os.path.join(config, "config"), "w") as behaviour:
                behaviour.write("[Behavior]\nActiveByDefault=True\nShareInputState=All\n")
            command = ["fcitx5", "--disable=all", "--enable=dbus,dbusfrontend,xcb,keyboard,m17n"]
            ask = ["fcitx5-remote", "-n"]
        process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=subprocess.STDOUT)
        self.processes.insert(1, process)  # stopped after the programs, before the X server

        def engine_set():
            check(process.poll() is None, f"{name} exited with status {process.returncode}")
            if name == "ibus":
                subprocess.run(["ibus", "engine", engine], env=self.env, capture_output=True,
                               timeout=10)
            asked = subprocess.run(ask, env=self.env, capture_output=True, text=True, timeout=10)
            return asked.stdout.strip() == engine

        wait_for(f"{name} to run {engine}", engine_set, interval=0.25)
        self.input_method = name
        return module

    def input_method_attached(self):
        """Whether the focused window's text field has the input method's engine on (fcitx5
        attaches to a program a while after it starts; ibus as it starts)."""
        if self.input_method != "fcitx5":
            return True
        asked = subprocess.run(["fcitx5-remote"], env=self.env, capture_output=True, text=True,
                               timeout=10)
        return asked.stdout.strip() == "2"

    def run(self, *command):
        return subprocess.run(command, env=self.env, check=True, capture_output=True,
                              text=True).stdout

    def xprop_root(self):
        return self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")

    # --- windows and input ----------------------------------------------------------------

    def windows_named(self, title, pid=None):
        command = ["xdotool", "search", "--onlyvisible"]
        if pid is not None:
            command += ["--pid", str(pid)]
        command += ["--name", f"^{title}$"]
        found = subprocess.run(command, env=self.env, capture_output=True, text=True)
        return [int(line) for line in found.stdout.split()]

    def geometry(self, window):
        """The window's client area on the screen: (left, top, width, height)."""
        info = self.run("xwininfo", "-id", str(window))
        fields = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))

    def click(self, x, y):
        self.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")

    def key(self, *keys):
        self.run("xdotool", "key", *keys)

    def activate(self, window):
        """Asks the window manager to activate the window, until it has taken it in hand."""

        def active():
            subprocess.run(["xdotool", "windowactivate", "--sync", str(window)], env=self.env,
                           capture_output=True, timeout=10)
            return self.run("xdotool", "getactivewindow").strip() == str(window)

        wait_for("the window manager to activate the window", active)

    def close_with_alt_f4(self, window, process, attempts=3, patience=5.0):
        """Activates the window and presses Alt+F4 until the program exits; returns its status.

        Just after it has activated a window, openbox now and then lets an Alt+F4 through to
        the program as two plain key presses, as the program's own X event log shows, instead
        of taking it as its close key. A player would press the key again; so do we, a few
        times at most, each time only once the program has had time to exit.
        """
        self.activate(window)

        def exited():
            return process.poll() is not None

        for _ in range(attempts - 1):
            self.key("alt+F4")
            try:
                wait_for("the program to exit", exited, timeout=patience)
                return process.returncode
            except Failure:
                print(f"the program still runs {patience:.0f} s after Alt+F4: pressing it again")
        self.key("alt+F4")
        wait_for(f"the program to exit after {attempts} presses of Alt+F4", exited)
        return process.returncode

    def pixels(self, area):
        """The RGB bytes of the area (left, top, width, height) of the screen, row by row."""
        left, top, width, height = area
        grab = subprocess.run(["import", "-window", "root", "-crop",
                               f"{width}x{height}+{left}+{top}", "+repage", "-depth", "8", "rgb:-"],
                              env=self.env, check=True, capture_output=True)
        check_equal(len(grab.stdout), width * height * 3, "bytes of the screen grab")
        return grab.stdout

    def screenshot(self, path, area=None):
        """Saves the screen, or the area (left, top, width, height) of it, as a PNG."""
        command = ["import", "-window", "root"]
        if area:
            left, top, width, height = area
            command += ["-crop", f"{width}x{height}+{left}+{top}", "+repage"]
        self.run(*command, "png:" + path)
        return path


class WaylandDesktop(Desktop):
    """A Wayland compositor, weston on its headless backend, with a D-Bus session and AT-SPI.

    The headless backend has no keyboard and no pointer: no window is ever activated, and the
    program can only be read and driven through AT-SPI. There is no X server.
    """

    SOCKET = "quillaby-wayland"
    # Qt picks its Wayland platform itself, as on a Wayland desktop.
    PLATFORM = {}

    def _start_display(self, env):
        require_tools("weston")
        weston = shutil.which("weston")
        log = open(os.path.join(self.workdir, "weston.log"), "w")
        # No configuration file: the user's own weston.ini must not change the desktop.
        process = subprocess.Popen(
            [weston, "--backend=headless-backend.so", f"--socket={self.SOCKET}", "--no-config",
             "--idle-time=0", f"--width={self.width}", f"--height={self.height}"],
            env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        self.processes.append(process)
        socket = os.path.join(env["XDG_RUNTIME_DIR"], self.SOCKET)

        def listening():
            check(process.poll() is None, f"weston exited with status {process.returncode}")
            return os.path.exists(socket)

        wait_for("weston to listen on its socket", listening)
        env["WAYLAND_DISPLAY"] = self.SOCKET
        env["XDG_SESSION_TYPE"] = "wayland"

    def game_window(self, process):
        return None  # no X server: the window is known to AT-SPI alone
