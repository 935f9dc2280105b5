"""The program without an X server: none to start on, and one that goes away under it.

Usage: without_display.py PROGRAM
Started where no display can be opened, the program says why in one line on standard error and
exits with status 1. When its X server dies while it runs, it ends with Qt's status 1, not a
crash.
"""

import os
import subprocess
import sys

from desktop import Desktop, check, check_equal


def main(program):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    for display in (None, ":99999"):
        env = dict(environment, **({"DISPLAY": display} if display else {}))
        started = subprocess.run([program], env=env, stdin=subprocess.DEVNULL,
                                 capture_output=True, text=True, timeout=60)
        what = f"started with DISPLAY={display}"
        check_equal(started.returncode, 1, f"exit status {what}")
        lines = started.stderr.splitlines()
        check_equal(len(lines), 1, f"lines on standard error {what}: {lines!r}")
        check("cannot open a window: could not connect to display" in lines[0],
              f"the line does not say why: {lines[0]!r}")

    with Desktop(workdir=os.getcwd()) as desktop:
        process = desktop.launch(program)
        desktop.game_window(process)
        xvfb = desktop.processes[0]
        xvfb.terminate()
        xvfb.wait(timeout=30)
        status = process.wait(timeout=60)
        check(status >= 0, f"the program was killed by signal {-status} when its X server went")
        check_equal(status, 1, "exit status after the X server went away")
    print("without_display: passed")


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
