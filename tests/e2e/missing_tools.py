"""Each end-to-end test whose tool is missing fails at once, naming the Debian package to install.

Usage: missing_tools.py PROGRAM
Each case runs one test with a PATH that holds every program of the usual PATH but the one
tool: the test must fail, and say on standard error which package brings the tool, rather than
wait for what the tool would have done until it times out.
"""

import os
import subprocess
import sys
import tempfile

from desktop import check

HERE = os.path.dirname(os.path.abspath(__file__))
# Each case: the test script and its arguments after PROGRAM, the tool taken away, and the
# package the test must name.
CASES = [
    ("desktop_input.py", [], "xclip", "xclip"),
    ("desktop_input.py", [], "convert", "imagemagick"),
    ("message_box.py", [], "xmessage", "x11-utils"),
    ("message_box.py", [], "openbox", "openbox"),
    ("orca_click.py", [], "pgrep", "procps"),
    ("orca_keys.py", ["speech"], "orca", "orca"),
    ("wayland.py", [], "weston", "weston"),
    ("play.py", [], "Xvfb", "xvfb"),
    ("play.py", [], "xdotool", "xdotool"),
    ("placement.py", ["small-beside-big"], "xrandr", "x11-xserver-utils"),
    ("input_method.py", ["ibus"], "ibus-daemon", "ibus"),
    ("gnome.py", [], "dbus-send", "dbus"),
    ("gnome_wayland.py", ["gnome"], "mutter", "mutter"),
    ("fonts.py", ["dejavu", "/nonexistent.png"], "fc-list", "fontconfig"),
    ("contrast.py", ["default"], "compare", "imagemagick"),
]


def path_without(tool, folder):
    """Fills folder with links to every program on PATH but tool; returns it as a PATH."""
    for directory in os.environ.get("PATH", "").split(os.pathsep):
        if not os.path.isdir(directory):
            continue
        for name in os.listdir(directory):
            link = os.path.join(folder, name)
            target = os.path.join(directory, name)
            if name != tool and not os.path.lexists(link) and os.access(target, os.X_OK):
                os.symlink(target, link)
    return folder


def main(program):
    for script, args, tool, package in CASES:
        what = f"{script} without {tool}"
        with tempfile.TemporaryDirectory(prefix="quillaby-path-") as folder:
            env = dict(os.environ, PATH=path_without(tool, folder))
            # A hang guard only: the test is to end before it starts anything that waits.
            ran = subprocess.run(["/usr/bin/python3", os.path.join(HERE, script), program, *args],
                                 env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                 text=True, timeout=120)
        check(ran.returncode != 0, f"{what} passed")
        check(tool in ran.stderr and f"install the Debian package {package}" in ran.stderr,
              f"{what} did not name {tool} and the package {package}; it said:\n{ran.stderr}")
        print(f"{what}: fails naming {package}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(os.path.abspath(sys.argv[1]))
