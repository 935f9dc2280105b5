"""The real program on an X server where its window is shown but never activated.

Usage: never_activated.py PROGRAM NO_ACTIVATION_LIBRARY
A window manager that prevents focus stealing maps a new window without activating it. Here
there is no window manager, and the library preloaded into the program drops its own request
for the input focus: its window is shown and nobody activates it. The board must be set up all the same before the player's first click, that click must act once
as on a set-up board, and the activation that the player gives it later must not set the
board up again. Read through AT-SPI, played with XTEST clicks and keys.
"""

import os
import sys

from desktop import Desktop, check, check_equal, wait_for
from play import STARTING_BOARD

FINDER_CENTRE = (462 + 219 // 2, 453 + 25 // 2)


def main(program, no_activation):
    with Desktop(workdir=os.getcwd()) as desktop:
        import reader

        # X gives the keyboard to the window under the pointer; keep it off the window.
        desktop.run("xdotool", "mousemove", "--sync", str(desktop.width - 1),
                    str(desktop.height - 1))
        # A sanitizer build wants its runtime first among the libraries; here it comes second.
        sanitizers = os.environ.get("ASAN_OPTIONS", "")
        extra = {"LD_PRELOAD": os.path.abspath(no_activation)}
        if sanitizers:
            extra["ASAN_OPTIONS"] = sanitizers + ":verify_asan_link_order=0"
        process = desktop.launch(program, env=extra)
        window_id = wait_for("the window titled Quillaby",
                             lambda: desktop.windows_named("Quillaby", process.pid))[0]
        left, top, width, height = desktop.geometry(window_id)
        check_equal((width, height), (777, 563), "client area")

        app = reader.Program(process.pid)
        window = app.main_window()
        wait_for("the board with its endings", lambda: app.board_rows() == STARTING_BOARD)
        check_equal(app.results(), ["0 Valid words", "0 Unrecognized words", "6 Partial words"],
                    "results before any move")
        check("active" not in reader.states(window), "the window was activated after all")
        desktop.screenshot("e2e-never-activated.png", (left, top, width, height))

        # The first click, on the finder, places one word as on a board set up.
        desktop.click(left + FINDER_CENTRE[0], top + FINDER_CENTRE[1])
        wait_for("the finder's word", lambda: app.results()[0] == "1 valid words")
        expected = list(STARTING_BOARD)
        expected[4] = "SNAKEBITE"
        check_equal(app.board_rows(), expected, "board after the first click")
        check_equal(app.results(), ["1 valid words", "0 invalid words", "5 partial words"],
                    "results after the first click")

        # The player activates the window at last: nothing is set up again, and the keyboard
        # reaches the button that the click focused.
        desktop.run("xdotool", "windowfocus", "--sync", str(window_id))
        wait_for("the window active", lambda: "active" in reader.states(window))
        check_equal(app.board_rows(), expected, "board after the activation")
        desktop.key("space")
        wait_for("the finder's second word", lambda: app.results()[0] == "2 valid words")
        full = [row for row in app.board_rows() if " " not in row]
        check_equal(len(full), 2, "full rows after the second press")
        check("SNAKEBITE" in full, "the first word was taken off the board")
    print("set up before the first click, though never activated")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
