"""Reads the real program as a screen reader does, through AT-SPI, while playing it.

Usage: screen_reader.py PROGRAM
Checks that every control says what it is, that the memos' text, caret and selection and the
board's cells with their rows and columns can be read, that the focus follows the board's
current cell, and that a message box is announced with its text and its "OK" button.
"""

import os
import sys

from desktop import GI, Desktop, check, check_equal, require_tools, wait_for
from facts import BLOCKS, LAYOUT_RESULTS, STARTING_BOARD
from play import cell_point, measure_memo_lines, selected_text

CREDIT_LINE = "Quillaby, by the Quillaby team: click here to visit its home page"
LABEL1 = ("The button below will find one word each time it is clicked.  Any incorrectly placed "
          "letter groups will  be removed from the grid.")
# Each accessible name the player meets, with the role that a screen reader speaks after it
# (a reader.Role).
CONTROLS = [("Blocks", "TEXT"), ("Board", "TABLE"), ("Results", "TEXT"),
            ("Find one word ", "PUSH_BUTTON"), (CREDIT_LINE, "LABEL"), (LABEL1, "LABEL")]
MEMO1_LINES = [
    "From the October 17, 2011 Mensa Puzzle Calendar:", "",
    "Form six 9-letter words by combining two 3-letter",
    "blocks found below with endings already placed in ",
    "the grid.  All blocks will be used.  If you do it",
    "correctly, one of the vertical columns will spell a ", "bonus word.", "",
    "Select a letter group below and click that group",
    "and then the area of the grid where it is to be ",
    "placed.   (Grid columns 1-3 for the leftmost gorup,  ",
    "columns 4-6 for the middle group.) If the grid area ",
    "clicked is already occupied, that group will be ", "returned to the availble group list.",
    "-----"] + BLOCKS


class Announcements:
    """The AT-SPI events a screen reader speaks from: windows activated, focus moved."""

    def __init__(self, pyatspi):
        from gi.repository import GLib

        self.context = GLib.MainContext.default()
        self.events = []
        pyatspi.Registry.registerEventListener(self._hear, "window:activate",
                                               "object:state-changed:focused",
                                               "object:property-change:accessible-name")

    def _hear(self, event):
        # Only kept here: reading the source back is a call to a program that may be busy, and
        # one that timed out in here would lose the event for good.
        if event.type.startswith("object:state-changed") and not event.detail1:
            return
        self.events.append((event.type, event.source))

    def heard(self):
        """(event type, role, name) of every event heard so far whose source can be read, the
        role a reader.Role."""
        said = set()
        for kind, source in self.events:
            try:
                said.add((kind, source.getRole(), source.name))
            except Exception:  # busy, or gone already; a later look may read it
                pass
        return said

    def forget(self):
        self.pump()
        self.events.clear()

    def pump(self):
        while self.context.iteration(False):
            pass

    def wait_for(self, what, probe):
        return wait_for(what, lambda: (self.pump(), probe())[1])


def full_rows(board):
    return sum(" " not in row for row in board)


def main(program):
    require_tools(GI)
    with Desktop(workdir=os.getcwd()) as desktop:
        import pyatspi
        import reader

        # A screen reader is listening before the program starts. A listener registered while
        # the program was starting up was now and then sent no event at all, on a loaded
        # machine; one registered before it starts has always been sent them.
        listener = Announcements(pyatspi)
        _, window_id, app = desktop.start_game(program)
        geometry = desktop.geometry(window_id)
        window = app.main_window("Quillaby")
        check("active" in reader.states(window), "the window is not reported active")
        check_equal(window.getRole(), reader.Role.FRAME, "role of the main window")

        # Every control says what it is.
        for name, role in CONTROLS:
            check_equal(app.control(name).getRole(), getattr(reader.Role, role),
                        f"role of {name!r}")
        check("focused" in reader.states(app.control("Find one word ")),
              "the button is not reported focused at start")

        # The memos' text, line by line.
        check_equal(app.memo_lines("Blocks"), MEMO1_LINES + [""],
                    "text of Memo1")
        check_equal(app.memo_lines("Results"), LAYOUT_RESULTS + [""], "text of Memo2")

        # The board's 54 cells, each with its row and column, named by its letter or "empty",
        # and the current one, the first, by its place too, counted from 1.
        cells = app.board_cells()
        check_equal(sorted(place for place, _ in cells),
                    [(row, col) for row in range(6) for col in range(9)], "cells by row and column")
        for (row, col), cell in cells:
            letter = STARTING_BOARD[row][col].strip() or "empty"
            place = f"row {row + 1}, column {col + 1}, " if (row, col) == (0, 0) else ""
            check_equal(cell.name, f"{place}{letter}", f"name of cell ({row}, {col})")
            left, top, width, height = reader.extents(cell)
            x, y = cell_point(geometry, col, row)
            check(left <= x < left + width and top <= y < top + height,
                  f"cell ({row}, {col}) lies at {(left, top, width, height)}, not under {(x, y)}")

        # A click on a block line: the caret and the selection of the picked block.
        memo1 = app.control("Blocks")
        memo_line_point = measure_memo_lines(desktop, reader.extents(memo1))
        hen_line = MEMO1_LINES.index("HEN")
        desktop.click(*memo_line_point(hen_line))
        wait_for("HEN selected", lambda: selected_text(memo1) == "HEN")
        text = memo1.queryText()
        hen_offset = sum(len(line) + 1 for line in MEMO1_LINES[:hen_line])
        check_equal(text.getSelection(0), (hen_offset, hen_offset + 3), "selection of HEN")
        check_equal(text.caretOffset, hen_offset + 3, "caret after the pick")
        listener.wait_for("Memo1 focused", lambda: "focused" in reader.states(memo1))
        desktop.key("Down")
        wait_for("the caret on the next line",
                 lambda: text.caretOffset == hen_offset + 4 + 3 and text.getNSelections() == 0)

        # The focus follows the board's current cell, by mouse and by keyboard.
        board = app.board()
        for key, (row, col) in ((None, (2, 7)), ("Left", (2, 6)), ("Up", (1, 6))):
            if key:
                desktop.key(key)
            else:
                desktop.click(*cell_point(geometry, col, row))
            listener.wait_for("the board focused", lambda: "focused" in reader.states(board))
            cell = board.queryTable().getAccessibleAt(row, col)
            listener.wait_for(f"cell ({row}, {col}) focused",
                              lambda: [place for place, c in app.board_cells()
                                       if "focused" in reader.states(c)] == [(row, col)])
            # Events travel through the accessibility bus on their own time: wait for it.
            listener.wait_for(f"a focus event for cell ({row}, {col})",
                              lambda: ("object:state-changed:focused", reader.Role.TABLE_CELL,
                                       cell.name) in listener.heard())

        # A cell the program sets is told as it is set, with nothing else to make the screen
        # reader look again: HEN placed by Space, the board focused all along and the pointer
        # away. (Home places the pick as a click would; Space lifts it back into the list, which
        # takes the focus, and Tab brings it back.)
        desktop.key("Home")
        listener.wait_for("HEN placed by Home", lambda: app.board_rows()[1][:3] == "HEN")
        desktop.key("space")
        listener.wait_for("HEN lifted", lambda: app.board_rows()[1][:3] == "   ")
        desktop.key("Tab")
        listener.wait_for("the board focused", lambda: "focused" in reader.states(board))
        listener.forget()
        desktop.key("space")
        renamed = {("object:property-change:accessible-name", reader.Role.TABLE_CELL, name)
                   for name in ("row 2, column 1, H", "E", "N")}
        listener.wait_for("the slot's cells renamed", lambda: renamed <= listener.heard())
        check_equal(app.board_rows()[1], "HEN   REL", "row 2 after HEN placed by Space")

        # The finder solves the board one word a press; its sixth press says so in a box.
        desktop.click(*(geometry[0] + 462 + 109, geometry[1] + 453 + 12))
        for words in range(1, 7):
            if words == 6:
                listener.forget()
            if words > 1:
                desktop.key("space")
            listener.wait_for(f"{words} words on the board",
                              lambda: full_rows(app.board_rows()) >= words)
        box = listener.wait_for("the message box", lambda: app.dialogs())[0]
        check_equal(box.getRole(), reader.Role.ALERT, "role of the message box")
        listener.wait_for("the message box active", lambda: "active" in reader.states(box))
        check_equal(reader.label_texts(box), ["Solution found!"], "text of the message box")
        buttons = reader.of_role(box, reader.Role.PUSH_BUTTON)
        check_equal([b.name for b in buttons], ["OK"], "buttons of the message box")
        listener.wait_for("the box and its button announced", lambda: {
            ("window:activate", reader.Role.ALERT, box.name),
            ("object:state-changed:focused", reader.Role.PUSH_BUTTON, "OK")} <= listener.heard())
        desktop.screenshot("e2e-solution-found.png")
        desktop.key("Return")
        wait_for("the message box to close", lambda: not app.dialogs())
        button = app.control("Find one word ")
        wait_for("the focus back on the button", lambda: "focused" in reader.states(button))
        # The keyboard reaches the button again: a press on the solved board says it again.
        desktop.key("space")
        box = wait_for("the message box again", lambda: app.dialogs())[0]
        wait_for("the second message box active", lambda: "active" in reader.states(box))
        check_equal(reader.label_texts(box), ["Solution found!"],
                    "text of the second message box")
        desktop.key("Return")
        wait_for("the second message box to close", lambda: not app.dialogs())
    print("the screen reader's view is complete")


if __name__ == "__main__":
    main(sys.argv[1])
