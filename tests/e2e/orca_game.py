"""A whole game by ear under Orca, checked from what Orca said.

Usage: orca_game.py PROGRAM
by_ear.py's player plays the game with the keys alone, each move decided from Orca's speech,
and presses the finder once midway, after a placement, then reads the board with Shift+F2 to
see what it took back and placed. Checked from that speech, against the board as AT-SPI reads
it and recounts it (facts.recount):
- F2 says the counts, what is picked (nothing at the start and after the finder, the block
  after each pick) and the board's current cell with its letter;
- each digit moves the current cell to that row's ending, said with the ending's last letter;
- each placement and the finder say the counts the board then holds, and nothing Orca says
  until the next change of the board (the board's focus speech, F2) holds any other counts:
  after the finder the current cell is still the one the last placement was said with;
- the finder names the word it placed, and Shift+F2 reads the board as it stands;
- the congratulation is heard.
"""

import os
import re
import sys

import by_ear
from desktop import Desktop, check, check_equal, require_tools, wait_for
from facts import SOLVED_BOARD, recount

# After five placements in alphabetical order (AFT ARC BET DEM ERG) row 1 is whole and three
# rows hold a left block, which the finder takes back.
FINDER_AFTER = 5


def counts(rows):
    """The counts (valid, invalid, partial) of a board of these rows, recounted."""
    return tuple(int(re.match(r"\d+", line)[0]) for line in recount(rows))


class Listener:
    """Checks each step of the player's game against the board as AT-SPI reads it."""

    def __init__(self, player, app):
        self.player = player
        self.app = app
        self.counts = counts(app.board_rows())
        self.rows = app.board_rows()
        self.checked = 0  # how many of the player's utterances are checked for counts
        self.digits = 0

    def current_cell(self):
        import reader

        focused = [place for place, cell in self.app.board_cells()
                   if "focused" in reader.states(cell)]
        check_equal(len(focused), 1, "focused board cells")
        row, col = focused[0]
        letter = self.app.board_rows()[row][col]
        return row + 1, col + 1, "empty" if letter == " " else letter

    def agree(self, upto):
        """Every count said from the last look to the utterance upto is the board's."""
        for heard in self.player.heard[self.checked:upto]:
            said = by_ear.counts_of(heard.text)
            check(said is None or said == self.counts,
                  f"after {heard.key}, Orca said {heard.text!r}; the board counts {self.counts}")
        self.checked = max(self.checked, upto)

    def standing(self, picked):
        said_counts, said_pick, said_cell, line = self.player.standing()
        check_equal(said_counts, self.counts, f"the counts F2 says ({line!r})")
        check_equal(said_pick, picked, f"the pick F2 says ({line!r})")
        check_equal(said_cell, self.current_cell(), f"the current cell F2 says ({line!r})")

    def __call__(self, step, heard):
        if step == "standing":
            counts_said, pick, cell, line = heard
            check_equal((counts_said, pick, cell), (self.counts, None, self.current_cell()),
                        f"the counts, pick and current cell F2 says ({line!r})")
        elif step == "ending":
            row, cell = heard
            check_equal(cell, (row + 1, 9, SOLVED_BOARD[row][-1]),
                        f"the cell said after the digit {row + 1}")
            check_equal(self.current_cell(), cell, f"the current cell after the digit {row + 1}")
            self.digits += 1
        elif step == "finder":
            rows = self.app.board_rows()
            placed = [row for row in rows if row in SOLVED_BOARD and row not in self.rows]
            check_equal(len(placed), 1, f"words the finder placed ({rows})")
            check(placed[0] in heard, f"the finder's word in what Orca said: {heard!r}")
            self.agree(self.last_change())
            self.counts = counts(rows)
        elif step == "board":
            rows = self.app.board_rows()
            slots = [[None if row[at:at + 3] == "   " else row[at:at + 3] for at in (0, 3, 6)]
                     for row in rows]
            check_equal(heard, slots, "the board Shift+F2 reads")
        elif step == "picked":
            block, _ = heard
            self.standing(block)
        elif step == "placed":
            block, row, first, result = heard
            wait_for(f"{block} on the board",
                     lambda: self.app.board_rows()[row][first:first + 3] == block)
            self.agree(self.last_change())
            self.counts = counts(self.app.board_rows())
            if result != "solved":
                check_equal(result, self.counts, f"the counts said after {block} was placed")
        self.rows = self.app.board_rows()
        self.agree(len(self.player.heard))

    def last_change(self):
        """Where what Orca said in answer to the last Space, which changed the board, begins:
        what it said before answers to the counts before."""
        heard = self.player.heard
        start = len(heard)
        while start > self.checked and heard[start - 1].key == "space":
            start -= 1
        return start


def main(program):
    require_tools("orca")
    with Desktop(workdir=os.getcwd()) as desktop:
        log = os.path.join(desktop.workdir, "orca-debug.log")
        orca = desktop.start_screen_reader(log, speech=True)
        _, _, app = desktop.start_game(program, focused=True)
        player = by_ear.Player(desktop, log)
        listener = Listener(player, app)
        by_ear.play(player, SOLVED_BOARD, listener, finder_after=FINDER_AFTER)
        check_equal(app.board_rows(), SOLVED_BOARD, "the board at the end")
        check(listener.digits > 0, "no digit pressed")
        congratulated = [heard.text for heard in player.heard
                         if by_ear.CONGRATULATION in heard.text and heard.key == "space"]
        check(congratulated, "the congratulation heard after the last placement")
        check(orca.poll() is None, "Orca stopped before it was asked to")
    print(f"played the game by ear with {len(player.keys)} keys: Orca said "
          f"{player.characters()} characters, the counts after each placement and none stale, "
          "the pick and the current cell on F2, each row's ending after its digit, and the "
          "congratulation")


if __name__ == "__main__":
    main(sys.argv[1])
