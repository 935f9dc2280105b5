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
"""

import builtins
import importlib.machinery
import importlib.util
import sys

ORCA = "/usr/bin/orca"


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

    speech.init = lambda: debug.println(debug.LEVEL_INFO, "SPEECH: to the debug log only", True)


if __name__ == "__main__":
    launcher = load_orca_launcher()
    launcher.otherOrcas = lambda: []
    launcher.setProcessName = lambda name: None
    # The launcher opens the debug log; in its module, open gives a line-buffered file.
    launcher.open = lambda file, mode="r", **options: builtins.open(file, mode, buffering=1,
                                                                    **options)
    speech_in_log = sys.argv[1:2] == ["--speech-in-log"]
    if speech_in_log:
        del sys.argv[1]
    # Before Orca's modules load the accessibility library, which names the program after it.
    sys.argv[0] = "orca"
    if speech_in_log:
        speak_to_log_only()
    sys.exit(launcher.main())
