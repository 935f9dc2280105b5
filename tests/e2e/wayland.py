"""The real program on a Wayland compositor, read and driven through AT-SPI only.

Usage: wayland.py PROGRAM
weston runs on its headless backend, which has no keyboard: the compositor shows the window
and never activates it. With no X server there, Qt must pick its Wayland platform. A screen
reader finds the board with its endings before anything is pressed, presses the finder six
times through AT-SPI's Action interface to the "Solution found!" box, and presses its OK the
same way. Through it all no OpenGL driver is loaded, and the program prints nothing.
"""

import os
import sys

from desktop import WaylandDesktop, check, check_equal, log_folder, wait_for
from facts import BLOCKS, LAYOUT_RESULTS, SOLVED_BOARD, STARTING_BOARD, results
from wayland_graphics import mapped_drivers


def press(accessible):
    """Runs the accessible's "Press" action, as a screen reader's user does."""
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"{accessible.name!r} offers no Press action, only {names}")
    action.doAction(names.index("Press"))


def main(program):
    with WaylandDesktop(workdir=log_folder("wayland")) as desktop:
        import reader

        process = desktop.launch(program)
        app = reader.Program(process.pid)
        window = app.main_window()
        check_equal(window.getRole(), reader.Role.FRAME, "role of the main window")
        check_equal(reader.extents(window)[2:], (777, 563), "client area")

        # Before anything is pressed, setup has run: the endings are on the board.
        check_equal(app.board_rows(), STARTING_BOARD, "board before any press")
        check_equal(app.block_list(), BLOCKS, "block list")
        check_equal(app.results(), LAYOUT_RESULTS[2:5], "results before any press")
        # The compositor has no keyboard to give the window: what set the board up was the
        # window being shown.
        check("active" not in reader.states(window), "the window was activated")

        finder = app.control("Find one word ")
        for words in range(1, 7):
            press(finder)
            valid = results(words, 0, 6 - words)[0]
            wait_for(valid, lambda: app.results()[0] == valid)
            full = [row for row in app.board_rows() if " " not in row]
            check_equal(len(full), words, f"full rows after press {words}")
        check_equal(app.board_rows(), SOLVED_BOARD, "the solved board")

        box = wait_for("the message box", lambda: app.dialogs())[0]
        check_equal(box.getRole(), reader.Role.ALERT, "role of the message box")
        labels = reader.label_texts(box)
        check_equal(labels, ["Solution found!"], "text of the message box")
        buttons = reader.of_role(box, reader.Role.PUSH_BUTTON)
        check_equal([b.name for b in buttons], ["OK"], "buttons of the message box")
        press(buttons[0])
        # Counted, not read: a reader that asks a window of the box for its role as the box goes
        # makes Qt's bridge print that it has no such object (seen on Qt 6.8.2, Debian 13, under
        # two busy cores), and this program must print nothing.
        windows = app.app.childCount
        wait_for("the message box to close", lambda: app.app.childCount < windows)
        check_equal(app.board_rows(), SOLVED_BOARD, "board after the box")
        check_equal(app.results(), results(6, 0, 0), "results after the box")
        check(process.poll() is None, "the program has exited")
        check_equal(mapped_drivers(process.pid), [], "OpenGL libraries mapped")
        process.terminate()
        process.wait(timeout=30)
        with open(os.path.join(desktop.workdir, os.path.basename(program) + ".log")) as printed:
            check_equal(printed.read(), "", "what the program printed")
    print("read and solved through AT-SPI under weston")


if __name__ == "__main__":
    main(sys.argv[1])
