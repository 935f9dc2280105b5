"""The window at a fractional desktop scale: in proportion, evenly ruled, nothing cut off.

Usage: scaling.py PROGRAM FACTOR
The program runs with QT_SCALE_FACTOR=FACTOR. Its client area and its two text boxes, as the
screenshot shows them, must be the layout's pixels times FACTOR within a pixel. The board's
grid lines must be evenly spaced and equally thick, with all nine columns and six rows inside
the board's frame, and a click just inside a cell's corner reaching that cell; Memo1's lines
evenly spaced; and every line of Memo1, Memo2 and Label1 whole inside its control. The
screenshot is left in the working directory as scaling-FACTOR.png.
"""

import os
import sys

from desktop import Desktop, Screenshot, check, check_equal, runs_of, wait_for
from facts import BLOCKS
from play import CLIENT_SIZE
from screen_reader import Announcements

# The layout's controls (left, top, width, height), with the colour that fills them inside
# their frame under Qt's default palette and the frame's width, in layout pixels.
CONTROLS = {
    "Memo1": ((36, 16, 361, 521), (255, 255, 221), 1),
    "Memo2": ((456, 232, 233, 113), (255, 255, 255), 1),
}
BOARD = (448, 56, 233, 153)
BOARD_FRAME = 2  # its sunken frame, whose light edge is as white as the cells
LABEL1 = (456, 384, 259, 57)
# Lines that hold text, as seen on the screen: Memo1's 27 less its two empty ones; Memo2's
# four worded ones; Label1's three rows.
MEMO1_TEXT_LINES = 25
MEMO2_TEXT_LINES = 4
LABEL1_ROWS = 3
# Capitals that stand on the baseline with no round overshoot below it: the ink of a block of
# these ends on its baseline.
FLAT_BOTTOMED = set("ABDEFHIKLMNPRTXYZ")


def scaled(rect, factor, origin=(0, 0)):
    return tuple(origin[i % 2] + value * factor if i < 2 else value * factor
                 for i, value in enumerate(rect))


def near(actual, expected):
    return all(abs(a - e) <= 1 for a, e in zip(actual, expected))


def check_even(runs, what):
    starts = [start for start, _ in runs]
    gaps = [b - a for a, b in zip(starts, starts[1:])]
    thickness = {end - start for start, end in runs if end is not None}
    print(f"{what}: at {starts}, thickness {sorted(thickness)}, gaps {gaps}")
    check(len(set(gaps)) == 1, f"{what} are unevenly spaced: gaps {gaps}")


def main(program, factor_text):
    factor = float(factor_text)
    with Desktop(width=1920, height=1600, workdir=os.getcwd()) as desktop:
        _, window, app = desktop.start_game(program, env={"QT_SCALE_FACTOR": factor_text})

        import reader

        geometry = desktop.geometry(window)
        print("window on the screen:", geometry)
        check(near(geometry[2:], scaled((0, 0) + CLIENT_SIZE, factor)[2:]),
              f"client area {geometry[2:]} is not {CLIENT_SIZE} times {factor}")
        shot = Screenshot(desktop, geometry, origin=(0, 0))  # in client coordinates
        desktop.screenshot(f"scaling-{factor_text}.png", geometry)
        for name, (rect, fill, frame) in CONTROLS.items():
            box = shot.filled_box(scaled(rect, factor), fill, grow=round(frame * factor))
            expected = scaled(rect, factor)
            print(f"{name}: {box}, the layout's times {factor}: {expected}")
            check(near(box, expected), f"{name} is at {box}, scaled it is {expected}")
        # The grid: lines across row 2 and down column 1 (column 0 holds the current cell),
        # inside the frame; a run at the frame's very edge is the frame's.
        left, top, width, height = (round(v) for v in scaled(BOARD, factor))
        frame = round(BOARD_FRAME * factor)
        inner = (left + frame, top + frame, width - 2 * frame, height - 2 * frame)
        # Just below the top of row 2's cells, above the ending's letters.
        row_y = inner[1] + round(2 * 25 * factor) + round(3 * factor)
        column_x = inner[0] + round(1.5 * 25 * factor)
        base = shot.colour(column_x, row_y)
        vertical = [run for run in runs_of(shot.colour(x, row_y) != base
                                           for x in range(inner[0], inner[0] + inner[2]))
                    if run[0] > 0]
        horizontal = [run for run in runs_of(shot.colour(column_x, y) != base
                                             for y in range(inner[1], inner[1] + inner[3]))
                      if run[0] > 0]
        check(len(vertical) >= 9, f"{len(vertical)} vertical grid lines seen: {vertical}")
        check_even(vertical[:9], "vertical grid lines")
        check(len(horizontal) >= 5, f"{len(horizontal)} horizontal grid lines seen: {horizontal}")
        check_even(horizontal[:5], "horizontal grid lines")
        check(len({end - start for start, end in vertical[:9] + horizontal[:5]}) == 1,
              "grid lines of different thickness")
        # Each cell whole: the ninth column's line and the sixth row's cell inside the frame.
        thickness = vertical[0][1] - vertical[0][0]
        row_pitch = horizontal[1][0] - horizontal[0][0]
        check(vertical[8][1] <= inner[2], "the ninth column is cut off")
        check(horizontal[4][1] + row_pitch - thickness <= inner[3], "the sixth row is cut off")

        # A click on a drawn cell's corner pixel reaches that cell and no neighbour: the top
        # left pixel of cell (8, 5), and the bottom right one of (7, 4). The
        # cells' focus is read as a screen reader keeps it, from the events it hears.
        focus = Announcements(reader.pyatspi)
        # Between them a click far away on cell (0, 0), lest the two make a double click.
        for col, row, x, y in ((8, 5, vertical[7][1], horizontal[4][1]),
                               (0, 0, vertical[0][0] // 2, horizontal[0][0] // 2),
                               (7, 4, vertical[7][0] - 1, horizontal[4][0] - 1)):
            desktop.click(geometry[0] + inner[0] + x, geometry[1] + inner[1] + y)
            wait_for(f"cell ({col}, {row}) current after a click inside its corner",
                     lambda: (focus.pump(), [place for place, cell in app.board_cells()
                                             if "focused" in reader.states(cell)])[1]
                     == [(row, col)])

        # Memo1: every line whole.
        memo1 = scaled(CONTROLS["Memo1"][0], factor)
        margin = round(6 * factor)
        memo1_inner = (memo1[0] + margin, memo1[1] + margin, memo1[2] - 2 * margin,
                       memo1[3] - 2 * margin)
        memo1_base = shot.colour(round(memo1[0] + memo1[2] - margin - 1),
                                 round(memo1[1] + memo1[3] - margin - 1))
        memo1_lines = runs_of(shot.inked_rows(memo1_inner, memo1_base))
        check_equal(len(memo1_lines), MEMO1_TEXT_LINES, "lines of text seen in Memo1")
        check(memo1_lines[-1][1] < memo1_inner[3], "Memo1's last line is cut off")
        # The block lines: a whole number of pixels apart, the same for every line, as the
        # baselines of the blocks of flat-bottomed capitals show.
        flat = [i for i, block in enumerate(BLOCKS) if set(block) <= FLAT_BOTTOMED]
        baselines = [memo1_lines[-12:][i][1] for i in flat]
        pitch = (baselines[-1] - baselines[0]) / (flat[-1] - flat[0])
        offsets = [(baseline - baselines[0]) - (line - flat[0]) * pitch
                   for line, baseline in zip(flat, baselines)]
        print(f"Memo1's block lines: baselines of {[BLOCKS[i] for i in flat]} at "
              f"{baselines}, pitch {pitch:g}")
        check(pitch == int(pitch) and not any(offsets),
              f"Memo1's block lines stand unevenly: baselines {baselines} of lines {flat}")

        for name, rect, rows in (("Memo2", CONTROLS["Memo2"][0], MEMO2_TEXT_LINES),
                                 ("Label1", LABEL1, LABEL1_ROWS)):
            area = scaled(rect, factor)
            edge = round(2 * factor)  # past Memo2's frame
            inside = (area[0] + margin, area[1] + edge, area[2] - 2 * margin, area[3] - 2 * edge)
            background = shot.colour(round(area[0] + area[2] - margin - 1),
                                     round(area[1] + area[3] - 3))
            lines = runs_of(shot.inked_rows(inside, background))
            check_equal(len(lines), rows, f"lines of text seen in {name}")
            check(lines[-1][1] < len(shot.inked_rows(inside, background)),
                  f"the last line of {name} is cut off")
        print(f"at {factor} the window is in proportion, evenly ruled, and nothing is cut off")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
