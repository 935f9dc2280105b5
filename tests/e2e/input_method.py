"""Typing through a real input method that composes, then picking, placing and finding.

Usage: input_method.py PROGRAM
ibus runs on the private desktop with m17n's latn-post engine, and the program uses it
(QT_IM_MODULE=ibus). In each memo the keys e, ' and a are typed at the end of the first line:
"é" is committed there and "a" is still being composed. Then a block is picked by a click on its
line: the composition must end where it was typed, committed there, never over the pick; the
pick is placed by a click on the board, or left to the finder. After each step the program
runs, the twelve blocks are there once each and the results panel is a recount.
"""

import os
import sys

from desktop import Desktop, check, check_equal, wait_for
from desktop_input import BUTTON, MEMO1, MEMO2, Game
from play import cell_point, measure_memo_lines

COMPOSED = "\u00e9"  # "e" and "'"


def type_composing(game, memo, point):
    """Clicks point (past the end of the memo's first line) and types e ' a there; returns the
    line as it read before."""
    import reader

    game.click(point)
    wait_for(f"{memo} focused", lambda: "focused" in reader.states(game.app.control(memo)))
    game.desktop.key("End")
    before = game.app.memo_lines(memo)[0]
    game.desktop.key("e", "apostrophe", "a")
    # The "a" stays in the input method until the next key or the end of the composition.
    wait_for(f"{COMPOSED!r} committed at the end of {memo}'s first line",
             lambda: game.app.memo_lines(memo)[0] == before + COMPOSED)
    return before


def compose_then_pick_and_place(game, memo, point, block, cell):
    before = type_composing(game, memo, point)
    line = game.app.memo_lines(MEMO1).index(block)
    game.pick(line)
    wait_for(f"the composition committed where it was typed in {memo}",
             lambda: game.app.memo_lines(memo)[0] == before + COMPOSED + "a")
    check_equal(game.app.memo_lines(MEMO1)[line], block, f"{block}'s line after the pick")
    what = f"a composition in {memo} and a pick of {block}"
    game.check_whole(what)
    row = cell[1]
    first = cell[0] // 3 * 3
    game.click(cell_point(game.geometry, *cell))
    wait_for(f"{block} in row {row}",
             lambda: game.app.board_rows()[row][first:first + 3] == block)
    check("a" not in game.app.memo_lines(MEMO1)[game.app.memo_lines(MEMO1).index("-----"):],
          "a stray line in the block list")
    game.check_whole(f"{what}, placed by a board click")
    print(f"{what}: committed where it was typed; {block} placed in row {row}")


def compose_then_pick_and_find(game, memo, point, block):
    before = type_composing(game, memo, point)
    game.pick(game.app.memo_lines(MEMO1).index(block))
    wait_for(f"the composition committed where it was typed in {memo}",
             lambda: game.app.memo_lines(memo)[0] == before + COMPOSED + "a")
    import reader

    left, top, width, height = reader.extents(game.app.control(BUTTON))
    rows = game.app.board_rows()
    game.click((left + width // 2, top + height // 2))
    wait_for("the finder's word", lambda: game.app.board_rows() != rows)
    game.check_whole(f"a composition in {memo}, a pick of {block} and a finder press")
    print(f"a composition in {memo}, a pick of {block} and a finder press: the blocks whole")


def main(program):
    with Desktop(workdir=os.getcwd()) as desktop:
        desktop.start_input_method()
        process = desktop.launch(program, env={"QT_IM_MODULE": "ibus"})
        window_id = wait_for("the window titled Quillaby",
                             lambda: desktop.windows_named("Quillaby", process.pid))[0]

        import reader  # only now: AT-SPI must find this desktop's buses

        app = reader.Program(process.pid)
        wait_for("the button to have the focus",
                 lambda: "focused" in reader.states(app.control(BUTTON)))
        wait_for("the board set up", lambda: len(app.block_list()) == 12)
        geometry = desktop.geometry(window_id)
        memo_line_point = measure_memo_lines(desktop, reader.extents(app.control(MEMO1)))
        game = Game(desktop, process, app, geometry, memo_line_point)
        # One word by the finder, so that the results panel shows the program's own count.
        desktop.key("space")
        wait_for("SNAKEBITE in row 4", lambda: app.board_rows()[4] == "SNAKEBITE")
        game.check_whole("the first finder press")
        left, top, width, _ = reader.extents(app.control(MEMO1))
        memo1_end = (left + width - 12, memo_line_point(0)[1])

        compose_then_pick_and_place(game, MEMO1, memo1_end, "BET", (1, 5))
        compose_then_pick_and_place(game, MEMO2, game.memo2_point(), "ROT", (4, 5))
        compose_then_pick_and_find(game, MEMO1, memo1_end, "AFT")
        compose_then_pick_and_find(game, MEMO2, game.memo2_point(), "DEM")
    print("compositions ended where they were typed; the puzzle stayed whole")


if __name__ == "__main__":
    main(sys.argv[1])
