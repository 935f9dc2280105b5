"""Plays the real program on a real X server, as a player would, to the solved board.

Usage: play.py PROGRAM
Input is XTEST events (xdotool): the keyboard and clicks at points computed from the window's
layout. The program's state is read from outside, through AT-SPI. Screenshots of the starting
window and of the solved board are left in the working directory.
"""

import os
import sys

from desktop import Desktop, Screenshot, check, check_equal, wait_for
from facts import BLOCK_LIST_START, BLOCKS, SOLVED_BOARD, STARTING_BOARD, results

CLIENT_SIZE = (777, 563)
MEMO1_RECT = (36, 16, 361, 521)
BOARD_ORIGIN = (448 + 2, 56 + 2)  # the board's first cell, inside its 2-pixel frame
CELL_PITCH = 25  # 24 pixels of cell and one of grid line

# The rows the player fills after the finder's first word, SNAKEBITE in row 4, with the
# blocks of each: (row, left block, middle block).
PLAYER_MOVES = [(row, word[:3], word[3:6]) for row, word in enumerate(SOLVED_BOARD) if row != 4]


def cell_point(window, col, row):
    left, top = window[:2]
    return (left + BOARD_ORIGIN[0] + CELL_PITCH * col + CELL_PITCH // 2,
            top + BOARD_ORIGIN[1] + CELL_PITCH * row + CELL_PITCH // 2)


def measure_memo_lines(desktop, memo_rect):
    """Where Memo1 draws its lines, measured on the screen: a function from line to its middle.

    A player aims at what is painted, not at what the program reports, so the lines are found
    as bands of ink in a screenshot; the last twelve are the block lines, three capitals each,
    alike in height, whose spacing is the memo's line pitch.
    """
    left, top, width, height = memo_rect
    margin = 6  # past the memo's frame, which a dark palette draws dark
    bands = Screenshot(desktop, memo_rect).bands(left + margin, top + margin,
                                                 left + width - margin, top + height - margin)
    check(len(bands) >= 12, f"only {len(bands)} lines of text seen in Memo1")
    blocks = bands[-12:]
    pitch = (blocks[-1][0] - blocks[0][0]) / 11
    even = all(abs(b[0] - blocks[0][0] - k * pitch) < 1 for k, b in enumerate(blocks))
    check(pitch >= 8 and even, f"the block lines are not evenly spaced: {blocks}")
    first_block_middle = (blocks[0][0] + blocks[0][1]) / 2
    print(f"Memo1 lines: pitch {pitch:g} pixels, "
          f"line {BLOCK_LIST_START} at y {first_block_middle:g}")
    return lambda line: (left + 12, round(first_block_middle + (line - BLOCK_LIST_START) * pitch))


def selected_text(memo):
    text = memo.queryText()
    if text.getNSelections() != 1:
        return None
    start, end = text.getSelection(0)
    return text.getText(start, end)


def play_a_few_moves(desktop, app, geometry):
    """The README's screenshot's moves: the finder places one word, the player places AFT in
    row 0 and picks ERG, which Memo1 then shows selected; the board's current cell holds F."""
    import reader

    button = app.control("Find one word ")
    wait_for("the board set up", lambda: app.board_rows() == STARTING_BOARD
             and "focused" in reader.states(button))
    memo1 = app.control("Blocks")
    line_point = measure_memo_lines(desktop, reader.extents(memo1))

    desktop.key("space")
    wait_for("the finder's word", lambda: app.board_rows()[4] == "SNAKEBITE")
    for block, place in (("AFT", (1, 0)), ("ERG", None)):
        desktop.click(*line_point(app.memo_lines("Blocks").index(block)))
        wait_for(f"{block} picked", lambda: selected_text(memo1) == block)
        if place:
            desktop.click(*cell_point(geometry, *place))
            wait_for(f"{block} placed", lambda: app.board_rows()[0].startswith(block))
    return line_point


def main(program):
    with Desktop(workdir=os.getcwd()) as desktop:
        # The button has the focus from the start.
        process, window_id, app = desktop.start_game(program, focused=True)

        import reader

        window = app.main_window("Quillaby")
        geometry = desktop.geometry(window_id)
        print("window on the screen:", geometry)
        check_equal(geometry[2:], CLIENT_SIZE, "client area")
        for axis, screen, start, size in (("left", desktop.width, geometry[0], geometry[2]),
                                          ("top", desktop.height, geometry[1], geometry[3])):
            centred = (screen - size) / 2
            check(abs(start - centred) <= 1, f"window {axis} is {start}, centred is {centred}")
        check_equal(reader.extents(window), geometry, "the window's place as AT-SPI tells it")
        memo1 = app.control("Blocks")
        check_equal(reader.extents(memo1),
                    (geometry[0] + MEMO1_RECT[0], geometry[1] + MEMO1_RECT[1]) + MEMO1_RECT[2:],
                    "Memo1 on the screen")
        check_equal(app.block_list(), BLOCKS, "block list at start")
        desktop.screenshot("e2e-start.png", geometry)
        memo_line_point = measure_memo_lines(desktop, reader.extents(memo1))

        # Space runs the finder, which has the focus.
        desktop.key("space")
        wait_for("SNAKEBITE in row 4", lambda: app.board_rows()[4] == "SNAKEBITE")
        check_equal(app.block_list(), [b for b in BLOCKS if b not in ("SNA", "KEB")],
                    "block list after the finder")
        check_equal(app.results(), results(1, 0, 5),
                    "results after the finder")

        last_move = (PLAYER_MOVES[-1][0], PLAYER_MOVES[-1][2])
        for row, left_block, middle_block in PLAYER_MOVES:
            for block, col in ((left_block, 1), (middle_block, 4)):
                line = app.memo_lines("Blocks").index(block)
                desktop.click(*memo_line_point(line))
                wait_for(f"{block} picked", lambda: selected_text(memo1) == block)
                desktop.click(*cell_point(geometry, col, row))
                if (row, block) == last_move:
                    break
                first = col // 3 * 3
                wait_for(f"{block} in row {row}",
                         lambda: app.board_rows()[row][first:first + 3] == block)
                check(block not in app.block_list(), f"{block} left in the list")

        box = wait_for("the message box", lambda: app.dialogs())[0]
        labels = reader.label_texts(box)
        check("Congratulations!\nYou solved it!" in labels, f"message box says {labels!r}")
        board_before = app.board_rows()
        lists_before = (app.memo_lines("Blocks"), app.memo_lines("Results"))
        check_equal(board_before, SOLVED_BOARD, "board under the message box")
        check_equal(app.block_list(), [], "block list under the message box")
        check_equal(app.results(), results(6, 0, 0),
                    "results under the message box")
        desktop.screenshot("e2e-congratulations.png")

        desktop.key("Return")
        wait_for("the message box to close", lambda: not app.dialogs())
        check_equal(app.board_rows(), board_before, "board after the box")
        check_equal((app.memo_lines("Blocks"), app.memo_lines("Results")),
                    lists_before, "memos after the box")
        desktop.screenshot("e2e-solved.png", geometry)

        # Alt+F4 is the window manager's: start one, give it the window, and press the key.
        desktop.start_window_manager()
        check_equal(desktop.close_with_alt_f4(window_id, process), 0, "exit status after Alt+F4")
    print("played to the solved board; screenshots e2e-start.png, e2e-congratulations.png, "
          "e2e-solved.png")


if __name__ == "__main__":
    main(sys.argv[1])
