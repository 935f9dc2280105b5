"""Runs Debian's Orca for a test, beside any other Orca of the same user.

Usage: isolated_orca.py ORCA-ARGUMENTS...
Orca's start-up looks for every process of the user named orca (pgrep -u UID -x orca): without
--replace it refuses to start when it finds one, and with it it kills them all, the player's
own screen reader among them. A test's Orca talks only to a desktop of its own (its X server,
session bus and accessibility bus), so neither is wanted: here Orca starts with that check
left out, and keeps the interpreter's process name, so that no other Orca finds it either.
"""

import importlib.machinery
import importlib.util
import sys

ORCA = "/usr/bin/orca"


def load_orca_launcher():
    loader = importlib.machinery.SourceFileLoader("orca_launcher", ORCA)
    spec = importlib.util.spec_from_loader(loader.name, loader)
    launcher = importlib.util.module_from_spec(spec)
    loader.exec_module(launcher)
    return launcher


if __name__ == "__main__":
    launcher = load_orca_launcher()
    launcher.otherOrcas = lambda: []
    launcher.setProcessName = lambda name: None
    sys.argv[0] = "orca"
    sys.exit(launcher.main())
