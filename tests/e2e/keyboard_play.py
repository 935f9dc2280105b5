"""Plays the real program to the solved board with the keyboard alone, as a player without a
pointer does, and without the finder.

Usage: keyboard_play.py PROGRAM
Input is XTEST key events (xdotool) and nothing else: no pointer moves, no clicks. For each
block: the board's current cell goes to its slot first (End, then up or down the last column,
which holds an ending, then Home for the left slot or Left three times for the middle one, so
that it lands on no other slot), Shift+Tab to the list, the caret to the block's line, Ctrl+Enter
to pick it, Tab back to the board and Space to place it. The state is read through AT-SPI.
"""

import os
import sys

from desktop import Desktop, check, check_equal, wait_for
from facts import SOLVED_BOARD, results
from play import PLAYER_MOVES, selected_text

# Every row the player fills, the finder's included: (row, left block, middle block).
MOVES = sorted(PLAYER_MOVES + [(4, "SNA", "KEB")])


def main(program):
    with Desktop(workdir=os.getcwd()) as desktop:
        # The button has the focus from the start: two Tabs lead to the board.
        _, _, app = desktop.start_game(program, focused=True)

        import reader

        memo1 = app.control("Blocks")
        board = app.board()

        def current_cell():
            return [place for place, cell in app.board_cells() if "focused" in reader.states(cell)]

        desktop.key("Tab", "Tab")
        wait_for("the board focused", lambda: "focused" in reader.states(board))
        for row, left_block, middle_block in MOVES:
            for block, first in ((left_block, 0), (middle_block, 3)):
                desktop.key("End")
                wait_for("the current cell in the last column",
                         lambda: current_cell() and current_cell()[0][1] == 8)
                at = current_cell()[0][0]
                if at != row:
                    desktop.key(*(["Up" if at > row else "Down"] * abs(at - row)))
                desktop.key(*(["Home"] if first == 0 else ["Left"] * 3))
                target = (row, 0 if first == 0 else 5)
                wait_for(f"the current cell at {target}", lambda: current_cell() == [target])

                desktop.key("shift+Tab")
                wait_for("the list focused", lambda: "focused" in reader.states(memo1))
                lines = app.memo_lines("Blocks")
                line = lines.index(block)
                desktop.key("ctrl+End", *(["Up"] * (len(lines) - 1 - line)))  # never wrapped
                start = sum(len(text) + 1 for text in lines[:line])
                wait_for(f"the caret on {block}'s line",
                         lambda: memo1.queryText().caretOffset == start)
                desktop.key("ctrl+Return")
                wait_for(f"{block} picked", lambda: selected_text(memo1) == block)
                check_equal(app.memo_lines("Blocks"), lines,
                            "the list after Ctrl+Enter")

                desktop.key("Tab")
                wait_for("the board focused", lambda: "focused" in reader.states(board))
                desktop.key("space")
                if (row, block) == (MOVES[-1][0], MOVES[-1][2]):
                    break
                wait_for(f"{block} in row {row + 1}",
                         lambda: app.board_rows()[row][first:first + 3] == block)
                check_equal(current_cell(), [target], "the current cell after Space")

        box = wait_for("the message box", lambda: app.dialogs())[0]
        labels = reader.label_texts(box)
        check("Congratulations!\nYou solved it!" in labels, f"the message box says {labels!r}")
        check_equal(app.board_rows(), SOLVED_BOARD, "the board under the message box")
        wait_for("the message box active", lambda: "active" in reader.states(box))
        desktop.key("Return")
        wait_for("the message box to close", lambda: not app.dialogs())
        check_equal(app.board_rows(), SOLVED_BOARD, "the board after the message box")
        check_equal(app.block_list(), [], "the block list after the game")
        check_equal(app.results(), results(6, 0, 0), "the results")
    print("played a whole game with the keyboard alone, without the finder")


if __name__ == "__main__":
    main(sys.argv[1])
