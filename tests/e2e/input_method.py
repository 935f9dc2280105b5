"""Typing through a real input method that composes, then picking, placing and finding.

Usage: input_method.py PROGRAM ibus|fcitx5
The input method runs on the private desktop with m17n's latn-post engine, and the program
uses it (QT_IM_MODULE). In each memo the keys e, ' and a are typed at the end of the first line:
"é" is committed there and "a" is still being composed. Then a block is picked by a click on its
line: the composition must be committed where it was typed, never over the pick. The pick is
placed by a click on the board, or left to the finder, and the composition stays where it was
committed. After each step the program runs, the twelve blocks are there once each and the
results panel is a recount.
"""

import os
import sys

from desktop import INPUT_METHODS, Desktop, Failure, check, check_equal, wait_for
from desktop_input import BUTTON, MEMO1, MEMO2, Game
from play import cell_point

COMPOSED = "\u00e9"  # "e" and "'"


def type_composing(game, memo, point):
    """Clicks point (past the end of the memo's first line) and types e ' a there; returns the
    line as it read before."""
    import reader

    game.click(point)
    wait_for(f"{memo} focused", lambda: "focused" in reader.states(game.app.control(memo)))
    wait_for(f"the input method on in {memo}", game.desktop.input_method_attached)
    game.desktop.key("End")
    before = game.app.memo_lines(memo)[0]
    game.desktop.key("e", "apostrophe", "a")
    # The "a" stays in the input method until the next key or the end of the composition.
    wait_for(f"{COMPOSED!r} committed at the end of {memo}'s first line",
             lambda: game.app.memo_lines(memo)[0] == before + COMPOSED)
    return before


def ended_where_typed(game, memo, before):
    """Waits for the "a" still composed to be committed at the end of the memo's first line."""
    ended = before + COMPOSED + "a"
    try:
        wait_for(f"the composition ended where it was typed in {memo}",
                 lambda: game.app.memo_lines(memo)[0] == ended, timeout=10)
    except Failure:
        raise Failure(f"{memo}'s first line reads {game.app.memo_lines(memo)[0]!r}, not "
                      f"{ended!r}")
    return ended


def compose_then_pick_and_place(game, memo, point, block, cell):
    before = type_composing(game, memo, point)
    line = game.app.memo_lines(MEMO1).index(block)
    game.pick(line)
    ended = ended_where_typed(game, memo, before)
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
    check_equal(game.app.memo_lines(memo)[0], ended, f"{memo}'s first line after the board click")
    game.check_whole(f"{what}, placed by a board click")
    print(f"{what}: committed where it was typed; {block} placed in row {row}")


def compose_then_pick_and_find(game, memo, point, block):
    before = type_composing(game, memo, point)
    game.pick(game.app.memo_lines(MEMO1).index(block))
    ended = ended_where_typed(game, memo, before)
    import reader

    left, top, width, height = reader.extents(game.app.control(BUTTON))
    rows = game.app.board_rows()
    game.click((left + width // 2, top + height // 2))
    wait_for("the finder's word", lambda: game.app.board_rows() != rows)
    check_equal(game.app.memo_lines(memo)[0], ended, f"{memo}'s first line after the finder")
    game.check_whole(f"a composition in {memo}, a pick of {block} and a finder press")
    print(f"a composition in {memo}, a pick of {block} and a finder press: the blocks whole")


def main(program, input_method):
    with Desktop(workdir=os.getcwd()) as desktop:
        module = desktop.start_input_method(input_method)
        game = Game.start_with_one_word(desktop, program, env={"QT_IM_MODULE": module})

        import reader

        left, top, width, _ = reader.extents(game.app.control(MEMO1))
        memo1_end = (left + width - 12, game.memo_line_point(0)[1])

        compose_then_pick_and_place(game, MEMO1, memo1_end, "BET", (1, 5))
        compose_then_pick_and_place(game, MEMO2, game.memo2_point(), "ROT", (4, 5))
        compose_then_pick_and_find(game, MEMO1, memo1_end, "AFT")
        compose_then_pick_and_find(game, MEMO2, game.memo2_point(), "DEM")
    print(f"{input_method}: compositions ended where they were typed; the puzzle stayed whole")


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in INPUT_METHODS:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
