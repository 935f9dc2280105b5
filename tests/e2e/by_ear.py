"""A player who plays the whole game by ear: keys only, each move decided from what Orca said.

The player knows the six answer words, as one who has solved the puzzle in their head, and the
README's route for the keyboard; everything else it learns from Orca's speech, read from the
SPEECH OUTPUT lines of Orca's debug log (isolated_orca.py --speech-in-log): the line the list's
caret is on, what is picked, the board's current cell and the counts. Keys go to the program as
XTEST events (xdotool), one at a time, each once Orca has said what answers the one before.

It counts the keys it pressed and the characters Orca spoke, and notes for each utterance the
key that brought it, so that a caller can see where the speech goes. bench/play_by_ear.py
measures with it; orca_game.py plays with it and checks what it heard.
"""

import functools
import re

from desktop import Failure, wait_for

# The route, as the README gives it: the current cell to the target slot first (a digit for the
# row, then Home for the left slot or Left three times for the middle one), then Shift+Tab to
# the list, the caret to the block's line, Ctrl+Enter to pick it, Tab to the board and Space.
SLOT_KEYS = {0: ["Home"], 3: ["Left"] * 3}
# From the button, which has the focus at the start, to the board.
TO_THE_BOARD = ["Tab", "Tab"]
BOARD_COLUMNS = 9

UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{", re.DOTALL)
# The current cell: its place whole, or the part of it that the move changed.
CELL = re.compile(r"\b(?:row (\d+), column (\d+)|row (\d+)|column (\d+)), (\w+)\.?")
# As F2 says them (the panel's lines) and as a step does (short).
COUNTS = re.compile(r"(\d+) valid(?: words)?, (\d+) (?:invalid|unrecognized)(?: words)?, "
                    r"(\d+) partial", re.IGNORECASE)
CONGRATULATION = "Congratulations"
# What Orca 43 and 48 write just before they echo a key.
KEY_ECHO = "DEFAULT: Presenting keyboard event"


def utterances(text):
    """What Orca said in a piece of its debug log, as (utterance, echo) pairs, echo telling
    Orca's echo of a key pressed (its log tells it presents a keyboard event just before), and
    the end of the last utterance in the text."""
    said = []
    end = 0
    for found in UTTERANCE.finditer(text):
        before = text[end:found.start()].split("\n")[-3:]
        echo = any(KEY_ECHO in line for line in before)
        said.append((found[1], echo))
        end = found.end()
    return said, end


def cell_of(utterance, at=(None, None)):
    """The cell an utterance names, as (row, column, letter or "empty"), counted from 1, the
    part of its place not said taken from at, where the current cell was; or None."""
    found = CELL.search(utterance)
    if not found:
        return None
    row = found[1] or found[3]
    column = found[2] or found[4]
    return (int(row) if row else at[0], int(column) if column else at[1], found[5])


def counts_of(utterance):
    """The counts an utterance says, (valid, invalid, partial), or None."""
    found = COUNTS.search(utterance)
    return tuple(int(number) for number in found.groups()) if found else None


def board_of(utterance):
    """The board an utterance reads row by row (Shift+F2), as rows of three slots, each its
    letters or None; or None."""
    rows = re.findall(r"row (\d+): ([^,.]+), ([^,.]+), ([^,.]+)\.", utterance)
    if not rows:
        return None
    return [[None if slot == "empty" else slot for slot in row[1:]]
            for row in sorted(rows, key=lambda row: int(row[0]))]


def placements(solution):
    """Every block of the solution and where it goes: (block, row, first column), from 0."""
    return [(word[first:first + 3], row, first)
            for row, word in enumerate(solution) for first in SLOT_KEYS]


def sighted_minimum(solution, block_list_start):
    """The fewest keys that the README's route takes for a player who sees the window: to the
    board, then for each block the digit, the slot's keys, Shift+Tab, the caret moves, Ctrl+Enter,
    Tab and Space, in the order of blocks that needs the fewest caret moves.

    The list holds the free blocks in alphabetical order from block_list_start, then an empty
    last line; the caret starts on the first line, moves a line with Up or Down or to the ends
    with Ctrl+Home and Ctrl+End, and after a placement stands on the line below the one that went.
    """
    goes = {block: (row, first) for block, row, first in placements(solution)}
    fixed = len(TO_THE_BOARD) + sum(1 + len(SLOT_KEYS[first]) + 4 for _, first in goes.values())

    @functools.lru_cache(maxsize=None)
    def moves(free, caret):
        if not free:
            return 0
        last = block_list_start + len(free)
        best = None
        for index, block in enumerate(free):
            line = block_list_start + index
            reach = min(abs(caret - line), 1 + abs(last - line), 1 + line)
            rest = reach + moves(free[:index] + free[index + 1:], line)
            best = rest if best is None else min(best, rest)
        return best

    return fixed + moves(tuple(sorted(goes)), 0)


class Heard:
    """One utterance and the key whose answer it was."""

    def __init__(self, key, text, echo):
        self.key = key
        self.text = text
        self.echo = echo


class Player:
    """Presses keys on the desktop and listens to Orca's log."""

    def __init__(self, desktop, debug_log):
        self.desktop = desktop
        self.log = debug_log
        self.keys = []
        self.heard = []
        self.position = len(self.text())
        self.key = None  # the key whose answer is being heard
        self.at = (None, None)  # the current cell's row and column, as last heard

    def text(self):
        with open(self.log) as log:
            return log.read()

    def listen(self):
        """Takes in what Orca has said since the last look, the key that brought it noted;
        returns the utterances other than the echo of keys."""
        new, end = utterances(self.text()[self.position:])
        self.position += end
        self.heard.extend(Heard(self.key, line, echo) for line, echo in new)
        return [line for line, echo in new if not echo]

    def press(self, key, answer, what):
        """Presses key and waits until Orca says what answers it: the first utterance of those
        said since for which answer gives something other than None; returns that."""
        self.listen()
        self.key = key
        self.keys.append(key)
        self.desktop.key(key)
        found = []

        def answered():
            for line in self.listen():
                result = answer(line)
                if result is not None:
                    found.append(result)
            return found or None

        try:
            wait_for(f"Orca to say {what} after {key}", answered)
        except Failure as failure:
            said = [heard.text for heard in self.heard[-12:]]
            raise Failure(f"{failure}; the last things said: {said}") from None
        return found[0]

    def characters(self):
        return sum(len(heard.text) for heard in self.heard)

    # --- what the player asks and does ---------------------------------------------------

    def standing(self):
        """F2: the counts, the pick (a block or None) and the current cell, as said."""

        def answer(line):
            if "Current cell" not in line:
                return None
            picked = re.search(r"Picked: (\w+)\.", line)
            cell = cell_of(line[line.index("Current cell"):])
            return counts_of(line), picked[1] if picked else None, cell, line

        return self.press("F2", answer, "where the game stands")

    def board(self):
        """Shift+F2: the board as read, row by row."""
        return self.press("shift+F2", board_of, "the board row by row")

    def find_one_word(self):
        """From the board to the button and Space: what Orca says first with the counts."""
        self.press("shift+Tab", lambda line: line if line.startswith("Blocks") else None,
                   "the list's name")
        self.press("shift+Tab", lambda line: line if line.startswith("Find one word") else None,
                   "the button's name")
        return self.press("space", lambda line: line if counts_of(line) else None,
                          "the counts after the finder")

    def to_row_ending(self, row):
        """A digit: the current cell to the row's ending, as said."""
        digit = str(row + 1)
        return self.press(digit, lambda line: self.cell_in(line, row + 1, BOARD_COLUMNS),
                          f"the cell at row {digit}'s ending")

    def cell_in(self, line, row=None, column=None):
        """The current cell that line names, if it is at row and column (where given)."""
        cell = cell_of(line, self.at)
        if cell and (row is None or cell[0] == row) and (column is None or cell[1] == column):
            self.at = cell[:2]
            return cell
        return None

    def to_slot(self, row, first):
        cell = None
        for step, key in enumerate(SLOT_KEYS[first]):
            column = (1 if first == 0 else BOARD_COLUMNS - 1 - step)
            cell = self.press(key, lambda line, column=column: self.cell_in(line, row + 1, column),
                              f"row {row + 1}, column {column}")
        return cell

    def to_list(self):
        """Shift+Tab from the board: the line the caret is on, as said after the list's name."""
        state = {"named": False}

        def answer(line):
            if line.startswith("Blocks"):
                state["named"] = True
                return None
            # The list's description, the keys at first and then where to hear them, is not a
            # line.
            if not state["named"] or line.startswith(("Ctrl+Enter picks", "F1 says")):
                return None
            return line.rstrip(".")

        return self.press("shift+Tab", answer, "the list's name and the caret's line")

    def caret_to(self, block, line):
        """Moves the caret until Orca says block's line: down while the line said is a block
        that sorts before it, up from one after it or from the empty last line, and from the
        instructions above the list to its end first. Returns the keys it took."""
        pressed = 0
        while line != block:
            if pressed > 2 * BOARD_COLUMNS * 2:
                raise Failure(f"{block} never heard in the list")
            if re.fullmatch(r"[A-Z]{3}", line):
                key = "Down" if line < block else "Up"
            else:
                key = "Up" if line == "blank" else "ctrl+End"
            line = self.press(key, lambda said: said.rstrip(".") or None, "the caret's line")
            pressed += 1
        return pressed

    def pick(self, block):
        def answer(line):
            # Qt 6.4 marks the line selected before its notification.
            if f"{block} picked" in line or line == "selected":
                return line
            return None

        return self.press("ctrl+Return", answer, f"{block} picked")

    def to_board(self, row, column):
        return self.press("Tab", lambda line: self.cell_in(line, row, column),
                          f"the board's cell at row {row}, column {column}")

    def place(self):
        """Space: the counts said after the placement (the congratulation too, at the end)."""

        def answer(line):
            if CONGRATULATION in line or line.startswith("alert"):
                return "solved"
            return counts_of(line)

        return self.press("space", answer, "the counts")


def play(player, solution, check=None, finder_after=None):
    """Plays the game from the button, which has the focus, to the congratulation, the blocks
    in alphabetical order: after a placement the caret stands on the next block's line, so each
    pick but the first is heard as the list takes the focus. With finder_after, the finder is
    pressed once after that many placements, and the board read anew (Shift+F2) to see what it
    took back and placed. check, if given, is called after each step with its name and what was
    heard."""
    check = check or (lambda step, heard: None)
    remaining = sorted(placements(solution))
    to_the_board(player)
    check("standing", player.standing())
    placed = 0
    while remaining:
        block, row, first = remaining.pop(0)
        check("ending", (row, player.to_row_ending(row)))
        slot = player.to_slot(row, first)
        line = player.to_list()
        player.caret_to(block, line)
        check("picked", (block, player.pick(block)))
        player.to_board(slot[0], slot[1])
        result = player.place()
        check("placed", (block, row, first, result))
        placed += 1
        if result == "solved":
            break
        if placed == finder_after:
            check("finder", player.find_one_word())
            board = player.board()
            check("board", board)
            remaining = sorted((block, row, first) for block, row, first in placements(solution)
                               if board[row][first // 3] != block)
            to_the_board(player)
            check("standing", player.standing())
    # The box's text may come just after its title.
    wait_for("Orca to say the congratulation",
             lambda: any(CONGRATULATION in heard.text for heard in player.heard)
             or (player.listen() and None))
    player.listen()


def to_the_board(player):
    """From the button to the board: the list's name, then the current cell."""
    for key in TO_THE_BOARD[:-1]:
        player.press(key, lambda line: line if line.startswith("Blocks") else None,
                     "the list's name")
    player.press(TO_THE_BOARD[-1], lambda line: player.cell_in(line), "the current cell")
