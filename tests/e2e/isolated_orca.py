"""Runs Debian's Orca for a test, beside any other Orca of the same user.

Usage: isolated_orca.py [--speech-in-log] ORCA-ARGUMENTS...
Orca's start-up looks for every process of the user named orca (pgrep -u UID -x orca): without
--replace it refuses to start when it finds one, and with it it kills them all, the player's
own screen reader among them. A test's Orca talks only to a desktop of its own (its X server,
session bus and accessibility bus), so neither is wanted: here Orca starts with that check
left out, and keeps the interpreter's process name, so that no other Orca finds it either.
Its debug log is written line by line, so that a test can follow it while Orca runs.

With --speech-in-log Orca speaks as with speech on, but to no synthesiser: what it would say
is only written to its debug log ("SPEECH OUTPUT: '...'"), and no speech server is started.

Orca 43 and Orca 48 start the same way here (the launcher's main, its otherOrcas and
setProcessName), but differ in what a test sees of them; the tests read VERSION where they do.
Orca 43 loads GTK at start-up, and with it joins the accessibility bus as an application named
orca; it takes keys as the AT-SPI registry's keystroke listener, which asks each program about
its keys. Orca 48 joins the bus only once its event loop runs, and registers no keystroke
listener: on X11 it grabs its own keys from the X server (at-spi2-core 2.56's Atspi.Device),
so no program sees them, and it writes STARTED_LINE to its log once they are grabbed, as its
event loop starts.
"""

import builtins
import importlib.machinery
import importlib.util
import re
import sys

ORCA = "/usr/bin/orca"
# Where Orca 48 says, in its debug log, that it has set itself up and takes its keys.
STARTED_LINE = "ORCA: Starting Atspi main event loop"


def version():
    """Debian's Orca's version, as numbers: (43, 1), (48, 1)."""
    from orca import orca_platform

    return tuple(int(part) for part in orca_platform.version.split(".")[:2])


VERSION = version()


def focus_changes(debug_log, name):
    """How many times Orca has moved the object it follows (its locus of focus) to one named
    name, as its debug log tells."""
    if VERSION < (48,):
        line = r"ORCA: Changing locusOfFocus from .* to \[[\w ]+ \| " + re.escape(name) + r"\]"
    else:
        line = (r"FOCUS MANAGER: Changing locus of focus from .* to \[[\w ]+: '"
                + re.escape(name) + r"'\]")
    with open(debug_log) as log:
        return len(re.findall(line, log.read()))


def load_orca_launcher():
    loader = importlib.machinery.SourceFileLoader("orca_launcher", ORCA)
    definition = importlib.util.spec_from_loader(loader.name, loader)
    launcher = importlib.util.module_from_spec(definition)
    loader.exec_module(launcher)
    return launcher


def speak_to_log_only():
    # Without a speech server Orca's speech module still logs every utterance; its init would
    # otherwise connect to speech-dispatcher, which a client starts on demand.
    from orca import debug, speech

    log = debug.println if VERSION < (48,) else debug.print_message  # renamed in Orca 48
    speech.init = lambda: log(debug.LEVEL_INFO, "SPEECH: to the debug log only", True)


if __name__ == "__main__":
    speech_in_log = sys.argv[1:2] == ["--speech-in-log"]
    if speech_in_log:
        del sys.argv[1]
    # Before Orca loads GTK, which names the program after it on the accessibility bus.
    sys.argv[0] = "orca"
    launcher = load_orca_launcher()
    launcher.otherOrcas = lambda: []
    launcher.setProcessName = lambda name: None
    # The launcher opens the debug log; in its module, open gives a line-buffered file.
    launcher.open = lambda file, mode="r", **options: builtins.open(file, mode, buffering=1,
                                                                    **options)
    if speech_in_log:
        speak_to_log_only()
    sys.exit(launcher.main())
