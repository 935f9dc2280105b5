"""The real program on an X server where its window is shown but never activated.

Usage: never_activated.py PROGRAM NO_ACTIVATION_LIBRARY
A window manager that prevents focus stealing maps a new window without activating it. Here
there is no window manager, and the library preloaded into the program drops its own request
for the input focus: its window is shown and nobody activates it. The board must be set up all
the same before the player's first click, that click must act once as on a set-up board, and
the activation that the player gives it later must not set the board up again. Read through
AT-SPI, played with XTEST clicks and keys.
"""

import os
import sys

from desktop import Desktop, check, check_equal, wait_for
from facts import LAYOUT_RESULTS, STARTING_BOARD, results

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
        process, window_id, app = desktop.start_game(program, env=extra)
        left, top, width, height = desktop.geometry(window_id)
        check_equal((width, height), (777, 563), "client area")
        window = app.main_window()
        check_equal(app.results(), LAYOUT_RESULTS[2:5], "results before any move")
        check("active" not in reader.states(window), "the window was activated after all")
        desktop.screenshot("e2e-never-activated.png", (left, top, width, height))

        # The first click, on the finder, places one word as on a board set up.
        desktop.click(left + FINDER_CENTRE[0], top + FINDER_CENTRE[1])
        after_one = results(1, 0, 5)
        wait_for("the finder's word", lambda: app.results()[0] == after_one[0])
        expected = list(STARTING_BOARD)
        expected[4] = "SNAKEBITE"
        check_equal(app.board_rows(), expected, "board after the first click")
        check_equal(app.results(), after_one, "results after the first click")

        # The player activates the window at last: nothing is set up again, and the keyboard
        # reaches the button that the click focused.
        desktop.run("xdotool", "windowfocus", "--sync", str(window_id))
        wait_for("the window active", lambda: "active" in reader.states(window))
        check_equal(app.board_rows(), expected, "board after the activation")
        desktop.key("space")
        after_two = results(2, 0, 4)[0]
        wait_for("the finder's second word", lambda: app.results()[0] == after_two)
        full = [row for row in app.board_rows() if " " not in row]
        check_equal(len(full), 2, "full rows after the second press")
        check("SNAKEBITE" in full, "the first word was taken off the board")
    print("set up before the first click, though never activated")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
