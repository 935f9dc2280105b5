"""Where the window opens under openbox: on small screens, and on desktops of two monitors.

Usage: placement.py PROGRAM CASE
CASE names a desktop: an Xvfb screen of one size (800x480, 640x480, 800x600), or one Xvfb
screen split by xrandr into two monitors with the pointer on one of them. Where the frame fits
a monitor's work area, it must open centred and whole on the pointer's monitor if that one can
hold it, else on the first that can; where it fits none, its top-left must be at the work
area's top-left, title bar and close button on the screen. Then the finder places a word: the
program runs, the twelve blocks are there once each and the results are a recount.
"""

import os
import sys

from desktop import Desktop, Failure, check, check_equal, require_tools, wait_for
from desktop_input import Game
from play import CLIENT_SIZE

# Each case: the screen's size, its monitors as (name, width, height, left, top) or None for
# the screen alone, the pointer's place, and the monitor the frame must open on (its index)
# or "corner" for the top-left of the screen.
CASES = {
    "800x480": ((800, 480), None, (400, 240), "corner"),
    "640x480": ((640, 480), None, (320, 240), "corner"),
    "800x600": ((800, 600), None, (400, 300), 0),
    "small-beside-big": ((2720, 1080), [("small", 800, 480, 0, 0), ("big", 1920, 1080, 800, 0)],
                         (400, 240), 1),
    "pointer-on-the-second": ((3200, 1080), [("first", 1920, 1080, 0, 0),
                                             ("second", 1280, 1024, 1920, 0)], (2500, 500), 1),
}


def split_into_monitors(desktop, monitors):
    require_tools("xrandr")
    for index, (name, width, height, left, top) in enumerate(monitors):
        # Millimetres at 96 dots per inch. The first monitor takes Xvfb's one output, whose
        # own monitor spanning the whole screen then goes.
        size = f"{width}/{round(width * 25.4 / 96)}x{height}/{round(height * 25.4 / 96)}"
        desktop.run("xrandr", "--setmonitor", name, f"{size}+{left}+{top}",
                    "screen" if index == 0 else "none")
    listed = desktop.run("xrandr", "--listmonitors")
    check(listed.startswith(f"Monitors: {len(monitors)}"), f"xrandr lists {listed!r}")


def frame_extents(desktop, window):
    """The frame that the window manager put round the window: (left, right, top, bottom)."""
    def read():
        value = desktop.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
        _, _, numbers = value.partition("=")
        return tuple(int(n) for n in numbers.split(",")) if numbers.strip() else None

    return wait_for("the frame's extents", read)


def main(program, case):
    (width, height), monitors, pointer, expected = CASES[case]
    with Desktop(width, height, workdir=os.getcwd()) as desktop:
        if monitors:
            split_into_monitors(desktop, monitors)
        desktop.start_window_manager()
        desktop.run("xdotool", "mousemove", str(pointer[0]), str(pointer[1]))
        process, window_id, app = desktop.start_game(program, focused=True)
        left_extent, right_extent, top_extent, bottom_extent = frame_extents(desktop, window_id)
        frame_size = (CLIENT_SIZE[0] + left_extent + right_extent,
                      CLIENT_SIZE[1] + top_extent + bottom_extent)
        if expected == "corner":
            want = (0, 0)
        else:
            area = ((0, 0, width, height) if not monitors
                    else tuple(monitors[expected][i] for i in (3, 4, 1, 2)))
            want = (area[0] + (area[2] - frame_size[0]) // 2,
                    area[1] + (area[3] - frame_size[1]) // 2)

        def frame_at():
            client = desktop.geometry(window_id)
            return (client[0] - left_extent, client[1] - top_extent), client

        def placed():
            frame, client = frame_at()
            return (frame, client) if all(abs(frame[i] - want[i]) <= 1 for i in (0, 1)) else None

        try:
            frame, client = wait_for(f"the frame at {want}", placed)
        except Failure:
            raise Failure(f"{case}: the frame, {frame_size[0]}x{frame_size[1]}, is at "
                          f"{frame_at()[0]}, not at {want}")
        check_equal(client[2:], CLIENT_SIZE, "client area")
        print(f"{case}: frame {frame_size[0]}x{frame_size[1]} at {frame}, pointer at {pointer}")

        # One word by the finder (the button has the focus), and the game is whole.
        game = Game(desktop, process, app, client, memo_line_point=None)
        desktop.key("space")
        wait_for("SNAKEBITE in row 4", lambda: app.board_rows()[4] == "SNAKEBITE")
        game.check_whole(f"a finder press on {case}")
    print(f"{case}: the window opened where it can be reached whole; the puzzle is whole")


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
