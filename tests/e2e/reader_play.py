"""Plays the real program with nothing but what AT-SPI offers a screen reader.

Usage: reader_play.py PROGRAM
Every block line is picked by a click that the AT-SPI registry makes at the middle of the
rectangle reported for the line's first character, and placed by one at a board cell's
reported middle. Then a whole game, from the start to the congratulations: the board and the
block list read through AT-SPI, picks made by the registry's clicks, the board moved with key
events, the button and the message box's "OK" pressed by their actions.
"""

import os
import sys

from desktop import Desktop, check, check_equal, wait_for
from facts import BLOCK_LIST_START, BLOCKS, SOLVED_BOARD
from play import PLAYER_MOVES, selected_text


def line_start(app, line):
    lines = app.memo_lines("Blocks")
    return sum(len(text) + 1 for text in lines[:line])


# Where the last click was. Two clicks at one place within the desktop's double-click time are
# a double click, however many keys come between them; and once a placed block's line has left
# the list, the next block's line is where it was. Qt takes clicks within a few pixels of each
# other for one place (QStyleHints::mouseDoubleClickDistance, 5 by default).
last_click = [None]
NEAR = 10


def click(point):
    import reader

    reader.click(*point)
    last_click[0] = point


def pick(app, line):
    """Clicks where the memo says the line's first character is, or its third where the last
    click was, so that the two make no double click; returns the line's block."""
    import reader

    memo1 = app.control("Blocks")
    block = app.memo_lines("Blocks")[line]
    start = line_start(app, line)
    point = reader.middle(reader.character_extents(memo1, start))
    if last_click[0] and all(abs(a - b) < NEAR for a, b in zip(point, last_click[0])):
        point = reader.middle(reader.character_extents(memo1, start + 2))
    click(point)
    wait_for(f"{block} picked", lambda: selected_text(memo1) == block)
    # As a mouse click there picks it: the block's letters selected, the caret after them.
    text = memo1.queryText()
    check_equal((text.getSelection(0), text.caretOffset), ((start, start + 3), start + 3),
                f"selection and caret after picking {block}")
    return block


def click_cell(app, row, col):
    import reader

    click(reader.middle(reader.extents(app.board().queryTable().getAccessibleAt(row, col))))


def slot(app, row, first):
    return app.board_rows()[row][first:first + 3]


def pick_every_block_line(app):
    """Each block line in turn is picked, put on the board, and lifted back to its line."""
    for line, block in enumerate(BLOCKS, BLOCK_LIST_START):
        check_equal(pick(app, line), block, f"block line {line}")
        click_cell(app, 0, 1)
        wait_for(f"{block} placed", lambda: slot(app, 0, 0) == block)
        check(block not in app.block_list(), f"{block} left in the list after placing it")
        # Another cell of the slot: a second click on the same cell would be a double click.
        click_cell(app, 0, 2)
        wait_for(f"{block} lifted", lambda: slot(app, 0, 0) == "   ")
        check_equal(app.memo_lines("Blocks")[line], block,
                    f"line {line} after lifting {block}")
    print(f"picked all {len(BLOCKS)} block lines by clicks at their reported places")


def move_board_to(app, row, col):
    """Moves the board's current cell with key events, through the endings' columns, which
    take no block, so that the only slot it lands on is the one at (row, col)."""
    import reader

    board = app.board()
    reader.press("Tab")
    wait_for("the board focused", lambda: "focused" in reader.states(board))
    reader.press("End")

    def current():
        return [place for place, c in app.board_cells() if "focused" in reader.states(c)]

    wait_for("the current cell in the last column", lambda: current() and current()[0][1] == 8)
    for _ in range(abs(current()[0][0] - row)):
        reader.press("Up" if current()[0][0] > row else "Down")
    wait_for(f"the current cell in row {row}", lambda: current() == [(row, 8)])
    if col < 3:
        reader.press("Home")
    else:
        for _ in range(8 - col):
            reader.press("Left")


def play_whole_game(app):
    import reader

    reader.do_action(app.control("Find one word "), "Press")
    wait_for("SNAKEBITE in row 4", lambda: app.board_rows()[4] == "SNAKEBITE")
    for row, left_block, middle_block in PLAYER_MOVES:
        for block, col in ((left_block, 2), (middle_block, 5)):
            pick(app, app.memo_lines("Blocks").index(block))
            move_board_to(app, row, col)
            if (row, block) == (PLAYER_MOVES[-1][0], PLAYER_MOVES[-1][2]):
                break
            wait_for(f"{block} in row {row}", lambda: slot(app, row, col // 3 * 3) == block)
    box = wait_for("the message box", lambda: app.dialogs())[0]
    labels = reader.label_texts(box)
    check("Congratulations!\nYou solved it!" in labels, f"the message box says {labels!r}")
    check_equal(app.board_rows(), SOLVED_BOARD, "the board under the message box")
    ok = reader.of_role(box, reader.Role.PUSH_BUTTON)
    check_equal([b.name for b in ok], ["OK"], "buttons of the message box")
    wait_for("the message box active", lambda: "active" in reader.states(box))
    reader.do_action(ok[0], "Press")
    wait_for("the message box to close", lambda: not app.dialogs())
    check_equal(app.board_rows(), SOLVED_BOARD, "the board after the message box")
    check_equal(app.block_list(), [], "the block list after the game")
    print("played a whole game through AT-SPI alone")


def main(program):
    with Desktop(workdir=os.getcwd()) as desktop:
        process, _, app = desktop.start_game(program)
        pick_every_block_line(app)
        process.terminate()
        process.wait(timeout=30)

        _, _, app = desktop.start_game(program)
        play_whole_game(app)


if __name__ == "__main__":
    main(sys.argv[1])
