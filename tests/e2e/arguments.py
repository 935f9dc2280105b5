"""Qt's own command-line arguments given to the program: only the desktop's take effect.

Usage: arguments.py PROGRAM DOCS_SCREENSHOT
The program is started with Qt's options that would mirror, move, size, restyle or retitle
its window (-reverse, -qwindowgeometry, -geometry, -style, -qwindowtitle), --help and a file
name, and with the environment naming neither this X display nor the X platform: only
"-display" and "-platform" on its command line say where to open the window. It must open
there, titled Quillaby, 777 x 563, centred, with the board reading left to right: played to the
README's screenshot by clicks at the layout's places, it must equal DOCS_SCREENSHOT pixel for
pixel. The program runs, the twelve blocks are there once each and the results are a recount.
"""

import os
import subprocess
import sys

from desktop import Desktop, Failure, check, check_equal, require_tools
from desktop_input import Game
from play import CLIENT_SIZE, play_a_few_moves

IGNORED = ["-reverse", "-qwindowgeometry", "300x200+0+0", "-geometry", "300x200+0+0",
           "-style", "Windows", "-qwindowtitle", "Mirrored", "--help", "puzzle.txt"]


def main(program, docs_screenshot):
    require_tools("compare")
    with Desktop(workdir=os.getcwd()) as desktop:
        display = desktop.env["DISPLAY"]
        process, window, app = desktop.start_game(
            program, args=[*IGNORED[:6], "-display", display, *IGNORED[6:], "-platform", "xcb"],
            env={"DISPLAY": "", "QT_QPA_PLATFORM": "offscreen"})
        geometry = desktop.geometry(window)
        check_equal(geometry[2:], CLIENT_SIZE, "client area")
        for axis, screen, start, size in (("left", desktop.width, geometry[0], geometry[2]),
                                          ("top", desktop.height, geometry[1], geometry[3])):
            centred = (screen - size) / 2
            check(abs(start - centred) <= 1, f"window {axis} is {start}, centred is {centred}")
        line_point = play_a_few_moves(desktop, app, geometry)
        game = Game(desktop, process, app, geometry, line_point)
        game.check_whole("the README's moves")
        shot = desktop.screenshot("arguments.png", geometry)
        differing = subprocess.run(["compare", "-metric", "AE", docs_screenshot, shot, "null:"],
                                   capture_output=True, text=True).stderr.strip()
        if differing != "0":
            raise Failure(f"{shot} differs from {docs_screenshot} in {differing} pixels")
    print(f"started with {' '.join(IGNORED)}: opened on -display {display} through -platform "
          "xcb, centred, left to right, equal to the README's screenshot")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
