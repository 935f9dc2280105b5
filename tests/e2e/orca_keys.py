"""The game under a real screen reader, Orca on its desktop layout, with its speech read back.

Usage: orca_keys.py PROGRAM speech|review-keys
Orca speaks into its debug log only (isolated_orca.py), each utterance a "SPEECH OUTPUT" line.
speech: the board, focused and moved about with the keyboard, is heard cell by cell, the
  current cell by its row and column as the player counts them as the board takes the focus,
  then by the one a move changed, with the letter or "empty", and a row read on a move down
  in at most 100 characters; a pick is heard as picked, with no word of the list's selection;
  after a placement, a lift and a press of the finder the results are heard once, as the
  results panel's counts, with the block a lift picked and the word the finder placed; the
  list's description says the keys until the list has had the focus, then only that F1 says
  them (and after a second visit nothing), and it never changes while the list has the focus.
review-keys: Orca's review keys (the keypad's arrows) are Orca's alone, even when Orca answers
  the program's question about them late: stopped while they come, it answers a second later,
  ten times past the 100 ms that Qt's own bridge waits before it hands a key to the widget.
  With a block picked, any of them reaching the board would move its current cell and so
  place the block; F2 says the pick kept.
"""

import os
import re
import signal
import sys
import time

import isolated_orca
from desktop import Desktop, check, check_equal, require_tools, wait_for
from facts import LAYOUT_RESULTS, STARTING_BOARD
from play import selected_text

REVIEW_KEYS = ["KP_Up", "KP_Right", "KP_Down", "KP_Left"]
# How late Orca answers for the review keys: the condition under test, not a wait.
LATE_ANSWER = 1.0


def spoken_results(valid, invalid, partial):
    """The results as the program says them after a step of play: the panel's counts, short."""
    return f"{valid} valid, {invalid} invalid, {partial} partial."


def spoken(text):
    """What Orca said in its debug log's text, line by line."""
    return re.findall(r"SPEECH OUTPUT: '(.*?)' ?\{", text)


def of_selection(line):
    """Whether Orca's line speaks of a selection: a text's ("selected", "Text unselected.") or
    a cell's ("not selected")."""
    return re.search(r"\bselected|unselected", line, re.IGNORECASE) is not None


def taken_keys(debug_log):
    """The keys Orca has taken (consumed), in the order it took them."""
    with open(debug_log) as log:
        text = log.read()
    if isolated_orca.VERSION < (48,):
        return re.findall(r"PROCESS ATSPI_KEY_PRESSED_EVENT: '(\w+)'[^\n]*\n(?:(?!vvvvv)[^\n]*\n)*?"
                          r"[^\n]*CONSUME:\s+True", text)
    return re.findall(r"vvvvv CONSUME ATSPI_KEY_PRESSED_EVENT: '(\w+)'", text)


class Session:
    def __init__(self, desktop, program):
        self.desktop = desktop
        self.log = os.path.join(desktop.workdir, "orca-debug.log")
        self.orca = desktop.start_screen_reader(self.log, speech=True)
        self.process, _, self.app = desktop.start_game(program)
        self.qt = tuple(int(part) for part in self.app.app.get_toolkit_version().split("."))
        # Where in Orca's log what it says next is looked for, and where it handled each key
        # that key_and_hear pressed.
        self.position = len(self.text())
        self.handled = []

    def text(self):
        with open(self.log) as log:
            return log.read()

    def key_and_hear(self, key, words, prefix=False, logged=None):
        """Presses the key and waits until Orca, having handled it (by the name logged, if
        given), says words. (Orca 48
        reads a row whole when the focus enters it, the cells that later moves say among
        them.)"""
        self.desktop.key(key)
        handled = f"PROCESS ATSPI_KEY_PRESSED_EVENT: '{logged or key}'"
        self.position = wait_for(f"Orca to handle {key}",
                                 lambda: self.text().find(handled, self.position) + 1 or None)
        self.handled.append(self.position)
        self.hear(words, prefix)

    def said_between(self, start, end):
        """What Orca said between two places of its log, line by line."""
        return spoken(self.text()[start:end])

    def hear(self, words, prefix=False):
        """Waits until Orca says words (or, with prefix, a line that starts with them)."""

        def said():
            text = self.text()
            for found in re.finditer(r"SPEECH OUTPUT: '(.*?)' ?\{", text[self.position:]):
                line = spoken(found.group(0))[0]
                if line == words or (prefix and line.startswith(words)):
                    return self.position + found.end()
            return None

        self.position = wait_for(
            f"Orca to say {words!r} (said {spoken(self.text()[self.position:])})", said)

    def focused_cell(self):
        import reader

        return [place for place, cell in self.app.board_cells() if "focused" in reader.states(cell)]


def check_speech(session):
    import reader

    app = session.app
    desktop = session.desktop
    memo1 = app.control("Blocks")
    description = memo1.description
    for key in ("Ctrl+Enter", "Space or Enter", "F1", "F2"):
        check(key in description, f"the list's description names {key}: {description!r}")

    # Qt 6.8 announces what the program says; on Qt 6.4 it is a notification shown in a
    # status bar, which Orca 43 speaks with no word of its role.

    # The board focused, and its current cell moved over empty slots with nothing picked: a
    # move up or down reads the row, the current cell with its place, the others by letter.
    session.key_and_hear("Tab", "Blocks text.")
    if isolated_orca.VERSION < (48,):
        session.key_and_hear("Tab", "Board.")
        session.hear("row 1, column 1, empty.")
    else:
        # Orca 48.1 drops the table's name that it makes for a cell the focus enters from
        # outside (its speech generator's _generate_table_cell sets its result twice).
        session.key_and_hear("Tab", "row 1, column 1, empty.")
    session.key_and_hear("Right", "column 2, empty.")
    session.key_and_hear("Down", "row 2, empty.")
    session.key_and_hear("End", "column 9, L.")
    row = session.said_between(session.handled[-2], session.handled[-1])
    # The cells are not selectable items, so no "not selected" after each (Orca 48).
    letters = "".join(line.strip() for line in row)
    check(len(letters) <= 100, f"the row read on a move down, {len(letters)} characters: {row}")
    check_equal(row.count("row 2, empty."), 1, f"the current cell in the row {row}")
    session.key_and_hear("Home", "column 1, empty.")
    check_equal(app.board_rows(), STARTING_BOARD, "the board after moves through empty slots")

    # A pick with the keyboard, heard as picked, and the list's description left as it was.
    desktop.key("shift+Tab")
    wait_for("Memo1 focused", lambda: "focused" in reader.states(memo1))
    # The keys heard once: after the list has had the focus, its description says only where
    # to hear them.
    pointer = memo1.description
    check("F1" in pointer and len(pointer) < len(description) / 4,
          f"the list's description once it has had the focus: {pointer!r}")
    # The caret's moves heard before the pick: Orca compares the selection as it handles a
    # move, and one handled after the pick would find the pick's highlight.
    desktop.key("ctrl+End")
    session.key_and_hear("Up", "YST", prefix=True)
    session.key_and_hear("ctrl+Return", "YST picked.", logged="Return")
    wait_for("YST picked", lambda: selected_text(memo1) == "YST")
    picking = session.said_between(session.handled[-1], session.position)
    check(not any(map(of_selection, picking)), f"said for the pick: {picking}")
    # The caret moved off the pick's line by the player: that line read, and no word of a
    # selection, since the highlight was never the player's. (Orca 48 would learn of the
    # highlight, and say "Text unselected." here, if it read the list anew for a change of its
    # description.)
    session.key_and_hear("Up", "UND")
    leaving = session.said_between(session.handled[-1], session.position)
    check(not any(map(of_selection, leaving)), f"said for the caret leaving the pick: {leaving}")
    wait_for("the caret off YST", lambda: memo1.queryText().getNSelections() == 0)
    check_equal(memo1.description, pointer, "the list's description after the pick")
    session.key_and_hear("F1", "Ctrl+Enter picks", prefix=True)

    # Placed with Space, lifted with Space: the results once, and the block a lift picks, and
    # no word of the list's highlight that the placement took away. Back from the list, the
    # current cell says its whole place again.
    desktop.key("Tab")
    session.hear("row 2, column 1, empty.")
    wait_for("the board focused", lambda: "focused" in reader.states(app.board()))
    session.key_and_hear("space", f"{spoken_results(0, 0, 6)}")
    placing = session.said_between(session.handled[-1], session.position)
    check(not any(map(of_selection, placing)), f"said for the placement: {placing}")
    session.key_and_hear("space", f"YST picked. {spoken_results(0, 0, 6)}")

    # The finder: the word it placed, and the results.
    desktop.key("shift+Tab")
    wait_for("the button focused",
             lambda: "focused" in reader.states(app.control("Find one word ")))
    session.key_and_hear("space", f"Placed SNAKEBITE in row 5. {spoken_results(1, 0, 5)}")
    heard = [line for line in spoken(session.text()) if re.search(r"\d valid, ", line)]
    check_equal(len(heard), 3, f"results spoken, once after each change of the board: {heard}")
    headers = [line for line in spoken(session.text()) if "header" in line.lower()]
    check_equal(headers, [], "headers spoken")
    print("Orca said the board's cells by place and letter, the results after a placement, a "
          "lift and the finder, and the keys once by the list's description, then by F1")


def check_review_keys(session):
    import reader

    app = session.app
    desktop = session.desktop
    memo1 = app.control("Blocks")
    desktop.key("Tab")
    wait_for("Memo1 focused", lambda: "focused" in reader.states(memo1))
    desktop.key("ctrl+End", "Up", "ctrl+Return")
    wait_for("YST picked", lambda: selected_text(memo1) == "YST")
    desktop.key("Tab")
    wait_for("the board focused", lambda: "focused" in reader.states(app.board()))
    wait_for("the current cell at row 1, column 1", lambda: session.focused_cell() == [(0, 0)])
    lines = app.memo_lines("Blocks")

    already = len(taken_keys(session.log))
    os.kill(session.orca.pid, signal.SIGSTOP)
    try:
        desktop.key(*REVIEW_KEYS)
        time.sleep(LATE_ANSWER)
    finally:
        os.kill(session.orca.pid, signal.SIGCONT)
    wait_for("Orca to take its review keys",
             lambda: taken_keys(session.log)[already:] == REVIEW_KEYS)
    # A key after them that Orca leaves to the program, which must come after them.
    results = app.control("Results")
    desktop.key("Tab")
    wait_for("the results focused", lambda: "focused" in reader.states(results))
    # F2 says the pick: the results before it as the layout words them, the board unchanged.
    session.key_and_hear("F2", f"{', '.join(LAYOUT_RESULTS[2:5])}. Picked: YST.",
                         prefix=True)

    check_equal(app.board_rows(), STARTING_BOARD, "the board after Orca's review keys")
    check_equal(app.memo_lines("Blocks"), lines, "the block list")
    check_equal(session.focused_cell(), [(0, 0)], "the current cell")
    print(f"Orca took {', '.join(REVIEW_KEYS)}, answering {LATE_ANSWER:g} s late; "
          "the board stayed as it was")


def main(program, part):
    require_tools("orca")
    with Desktop(workdir=os.getcwd()) as desktop:
        session = Session(desktop, program)
        {"speech": check_speech, "review-keys": check_review_keys}[part](session)
        check(session.orca.poll() is None, "Orca stopped before it was asked to")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
