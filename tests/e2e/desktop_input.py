"""Pastes, drags, the wheel and held clicks on a real X server, with a real X clipboard.

Usage: desktop_input.py PROGRAM
The clipboard and the primary selection are set with xclip, or left to nobody; text is dragged
over from another program (drag_source.py, a GTK window); input is XTEST (xdotool). After every
gesture the program must still run, the twelve blocks must each be there once, on the board or
in the block list, and the results panel must equal a recount of the board.
"""

import os
import select
import signal
import subprocess
import sys
import time

from desktop import GI, GTK_TYPELIB, Desktop, Failure, check, check_equal, require_tools
from desktop import wait_for
from facts import BLOCKS, SOLVED_BOARD, recount
from play import cell_point, measure_memo_lines, selected_text

MEMO1 = "Blocks"
MEMO2 = "Results"
BUTTON = "Find one word "


def inserted_once(before, after, text):
    """Whether after is before with text inserted at one place."""
    if len(after) != len(before) + len(text):
        return False
    start = 0
    while start < len(after) and after[start] == before[start:start + 1]:
        start += 1
    return after[start:start + len(text)] == text and after[start + len(text):] == before[start:]


class Clipboard:
    """The X clipboard and primary selection, owned by an xclip of ours or by nobody."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.owners = []

    def own(self, target, data):
        self.release()
        for selection in ("clipboard", "primary"):
            owner = subprocess.Popen(["xclip", "-quiet", "-selection", selection, "-t", target],
                                     env=self.desktop.env, stdin=subprocess.PIPE,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            owner.stdin.write(data)
            owner.stdin.close()
            self.owners.append(owner)
        for selection in ("clipboard", "primary"):
            wait_for(f"xclip to own the {selection} selection",
                     lambda: target in self.targets(selection))

    def release(self):
        """Ends our owners: the selections then belong to nobody."""
        for owner in self.owners:
            owner.terminate()
            owner.wait(timeout=10)
        self.owners = []
        for selection in ("clipboard", "primary"):
            wait_for(f"the {selection} selection to belong to nobody",
                     lambda: not self.targets(selection))

    def targets(self, selection):
        asked = subprocess.run(["xclip", "-o", "-selection", selection, "-t", "TARGETS"],
                               env=self.desktop.env, capture_output=True, text=True, timeout=10)
        return asked.stdout.split() if asked.returncode == 0 else []


class Game:
    """The running program and the checks made after every gesture."""

    def __init__(self, desktop, process, app, geometry, memo_line_point):
        self.desktop = desktop
        self.process = process
        self.app = app
        self.geometry = geometry
        self.memo_line_point = memo_line_point

    @classmethod
    def start_with_one_word(cls, desktop, program, **launch):
        """Starts the program with the button focused and has the finder place its first word, so
        that the results panel shows the program's own count before any gesture."""
        process, window_id, app = desktop.start_game(program, focused=True, **launch)

        import reader

        memo_line_point = measure_memo_lines(desktop, reader.extents(app.control(MEMO1)))
        game = cls(desktop, process, app, desktop.geometry(window_id), memo_line_point)
        desktop.key("space")
        wait_for("SNAKEBITE in row 4", lambda: app.board_rows()[4] == "SNAKEBITE")
        game.check_whole("the first finder press")
        return game

    def text(self, name):
        return self.app.control(name).queryText().getText(0, -1)

    def check_whole(self, after):
        check(self.process.poll() is None, f"the program ended after {after}")
        rows = self.app.board_rows()
        blocks = [row[first:first + 3] for row in rows for first in (0, 3)
                  if row[first:first + 3] != "   "]
        listed = self.app.block_list()
        check_equal(sorted(blocks + listed), BLOCKS, f"the blocks after {after}")
        check_equal(listed, sorted(listed), f"the block list's order after {after}")
        check_equal(self.app.results(), recount(rows), f"the results panel after {after}")

    def memo2_point(self):
        import reader

        left, top, width, _ = reader.extents(self.app.control(MEMO2))
        return (left + width - 12, top + 12)  # past the end of its first line

    def windows(self):
        """The program's windows on view, named or not."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self.process.pid), "--name", ".*"],
                               env=self.desktop.env, capture_output=True, text=True)
        return found.stdout.split()

    def click(self, point, button="1"):
        # Without --sync: xdotool would wait for a move that never comes when the pointer is
        # there already.
        self.desktop.run("xdotool", "mousemove", str(point[0]), str(point[1]), "click", button)

    def drag(self, start, end, steps=6):
        command = ["xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1"]
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            command += ["sleep", "0.05", "mousemove", str(x), str(y)]
        self.desktop.run(*command, "sleep", "0.05", "mouseup", "1")

    def pick(self, line):
        block = self.app.memo_lines(MEMO1)[line]
        # Past the line's end, far enough from its letters that a press on them next is no
        # second press of a double click.
        x, y = self.memo_line_point(line)
        self.click((x + 150, y))
        wait_for(f"{block} picked", lambda: selected_text(self.app.control(MEMO1)) == block)
        return block


def paste_everywhere(game, clipboard, image):
    """Ctrl+V, Shift+Insert and a middle click in each memo, for each state of the clipboard."""
    import reader

    states = [
        ("owned by nobody", None, None, ""),
        ("holding an image only", "image/png", image, ""),
        ("holding rich text only", "text/html", b"<b>KEB</b>", ""),
        ("holding text beyond Latin-1", "UTF8_STRING", "K\u20acB \u00ff".encode(),
         "K\u20acB \u00ff"),
    ]
    places = [(MEMO1, game.memo_line_point(1)), (MEMO2, game.memo2_point())]
    routes = [("ctrl+v", ("key", "ctrl+v")), ("shift+Insert", ("key", "shift+Insert")),
              ("a middle click", ("click", "2"))]
    for state, target, data, inserted in states:
        if target:
            clipboard.own(target, data)
        else:
            clipboard.release()
        for memo, point in places:
            for route, command in routes:
                what = f"{route} in {memo} with the clipboard {state}"
                # A click on the bare panel first, so that no two clicks make a double click.
                game.click((game.geometry[0] + 420, game.geometry[1] + 20))
                game.click(point)
                wait_for(f"{memo} focused",
                         lambda: "focused" in reader.states(game.app.control(memo)))
                before = game.text(memo)
                game.desktop.run("xdotool", *command)
                # A key typed after the paste is handled after it: a mark that it is done.
                game.desktop.key("z")
                try:
                    wait_for(f"the mark after {what}",
                             lambda: inserted_once(before, game.text(memo), inserted + "z"),
                             timeout=10)
                except Failure:
                    check(game.process.poll() is None, f"the program ended after {what}")
                    raise Failure(f"{memo} after {what} reads {game.text(memo)!r}")
                game.desktop.key("BackSpace")
                for _ in inserted:
                    game.desktop.key("BackSpace")
                wait_for(f"{memo} as it was before {what}", lambda: game.text(memo) == before)
                game.check_whole(what)
                print(f"{what}: {'pasted ' + repr(inserted) if inserted else 'nothing pasted'}")
    clipboard.release()


def drag_the_pick(game):
    """Press on the highlighted pick and move: onto Memo2, another Memo1 line, the board."""
    first = game.app.memo_lines(MEMO1).index("-----") + 1
    cases = [
        ("onto Memo2", first, game.memo2_point(), None),
        ("onto a Memo1 line below", first + 1, game.memo_line_point(first + 4), first + 1),
        ("onto a Memo1 line above", first + 4, game.memo_line_point(first + 1), first + 1),
        ("onto the board", first + 2, cell_point(game.geometry, 4, 2), None),
    ]
    for where, line, end, picked_line in cases:
        block = game.pick(line)
        memos = (game.text(MEMO1), game.text(MEMO2))
        board = game.app.board_rows()
        start = game.memo_line_point(line)
        game.drag(start, end)
        what = f"a drag of the pick {block} {where}"
        if picked_line is not None:
            expected = game.app.memo_lines(MEMO1)[picked_line]
            wait_for(f"{expected} picked after {what}",
                     lambda: selected_text(game.app.control(MEMO1)) == expected)
        else:
            time.sleep(0.5)  # nothing to wait for: nothing should happen
        check_equal((game.text(MEMO1), game.text(MEMO2)), memos, f"the memos after {what}")
        check_equal(game.app.board_rows(), board, f"the board after {what}")
        game.check_whole(what)
        print(f"{what}: nothing moved")


def drop_from_another_program(game):
    """Text dragged from another program's window onto each memo: refused, nothing changes."""
    source = subprocess.Popen(
        ["/usr/bin/python3", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                          "drag_source.py"), "KEB"],
        env=game.desktop.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
        stderr=subprocess.DEVNULL, text=True)
    game.desktop.processes.append(source)

    def said(what):
        ready, _, _ = select.select([source.stdout], [], [], 30)
        check(ready, f"the drag source said nothing while waiting for {what}")
        return source.stdout.readline().strip()

    check_equal(said("its start"), "ready", "the drag source at its start")
    window = wait_for("the drag source's window",
                      lambda: game.desktop.windows_named("Drag source", source.pid))[0]
    left, top, width, height = game.desktop.geometry(window)
    handle = (left + width // 2, top + height // 2)
    first = game.app.memo_lines(MEMO1).index("-----") + 1
    for memo, point in ((MEMO1, game.memo_line_point(first + 1)), (MEMO2, game.memo2_point())):
        memos = (game.text(MEMO1), game.text(MEMO2))
        game.drag(handle, point, steps=12)
        what = f"a drop of text from another program onto {memo}"
        check_equal(said("the end of the drag"), "refused", f"the drag source after {what}")
        check_equal((game.text(MEMO1), game.text(MEMO2)), memos, f"the memos after {what}")
        game.check_whole(what)
        print(f"{what}: refused, nothing changed")
    source.terminate()
    source.wait(timeout=10)


def wheel_over_memo2(game):
    """With the board focused, a notch over Memo2 moves its current cell and places the pick."""
    import reader

    def focused_cells():
        return [pos for pos, cell in game.app.board_cells() if "focused" in reader.states(cell)]

    block = game.pick(game.app.memo_lines(MEMO1).index("-----") + 1)
    game.desktop.key("Tab")  # from Memo1 to the board, whose current cell is still (0, 0)
    board = game.app.board()
    wait_for("the board focused", lambda: "focused" in reader.states(board))
    wait_for("cell (0, 0) focused", lambda: focused_cells() == [(0, 0)])
    rows = game.app.board_rows()
    check(rows[1][:3] == "   ", f"row 1 has its left slot filled: {rows[1]!r}")
    memo2 = game.text(MEMO2)
    x, y = game.memo2_point()
    game.click((x, y), "5")
    wait_for(f"{block} in row 1", lambda: game.app.board_rows()[1][:3] == block)
    wait_for("cell (1, 0) focused", lambda: focused_cells() == [(1, 0)])
    check_equal(game.text(MEMO2).split("\n")[:2], memo2.split("\n")[:2], "Memo2's first lines")
    game.check_whole("a wheel notch over Memo2 with the board focused")
    print(f"a wheel notch over Memo2 with the board focused placed {block} in row 1")


def context_menu_keeps_the_pick(game):
    """A right click on another block line opens the edit menu; its Paste of an empty clipboard
    and its closing raise no click: the pick stays, and a board click places it."""
    first = game.app.memo_lines(MEMO1).index("-----") + 1
    block = game.pick(first)
    memos = (game.text(MEMO1), game.text(MEMO2))
    shown = len(game.windows())
    game.click(game.memo_line_point(first + 2), "3")
    # Screen readers are not told of the menu's window; X is.
    wait_for("the context menu", lambda: len(game.windows()) == shown + 1)
    game.desktop.key("p")  # Paste, greyed out with nobody owning the clipboard
    game.desktop.key("Escape")
    wait_for("the context menu to close", lambda: len(game.windows()) == shown)
    check_equal((game.text(MEMO1), game.text(MEMO2)), memos, "the memos after the context menu")
    rows = game.app.board_rows()
    check(rows[0][:3] == "   ", f"row 0 has its left slot filled: {rows[0]!r}")
    game.click(cell_point(game.geometry, 1, 0))
    wait_for(f"{block} in row 0", lambda: game.app.board_rows()[0][:3] == block)
    game.check_whole("the context menu")
    print(f"a right click and the context menu kept the pick {block}, placed after by a click")


def click_held_by_the_solving_press(game):
    """A board click queued behind the press that solves the board: lost, never acted on."""
    button = game.app.control(BUTTON)
    import reader

    left, top, width, height = reader.extents(button)
    press_point = (left + width // 2, top + height // 2)

    def valid():
        return int(game.app.results()[0].split()[0])

    while valid() < 5:
        count = valid()
        game.click(press_point)
        wait_for("one more valid row", lambda: valid() == count + 1)
        check(not game.app.dialogs(), "a box opened before the board was solved")
    row = next(r for r, text in enumerate(game.app.board_rows()) if text == SOLVED_BOARD[r])
    cell = cell_point(game.geometry, 1, row)
    # Stopped, the program takes both clicks from the X server at once: the second is still
    # queued while the first runs the finder.
    os.kill(game.process.pid, signal.SIGSTOP)
    try:
        game.desktop.run("xdotool", "mousemove", str(press_point[0]), str(press_point[1]),
                         "click", "1", "mousemove", str(cell[0]), str(cell[1]), "click", "1",
                         "key", "Return")
    finally:
        os.kill(game.process.pid, signal.SIGCONT)
    box = wait_for("the message box", lambda: game.app.dialogs())[0]
    labels = reader.label_texts(box)
    check("Solution found!" in labels, f"the box says {labels!r}")
    time.sleep(1)  # time for the held click and key to do harm, were they let through
    check_equal(len(game.app.dialogs()), 1, "boxes open after the held click and key")
    check_equal(game.app.board_rows(), SOLVED_BOARD, "the board under the box")
    game.desktop.key("Return")
    wait_for("the box to close", lambda: not game.app.dialogs())
    time.sleep(0.5)
    check_equal(game.app.board_rows(), SOLVED_BOARD, "the board after the box")
    check_equal(game.app.block_list(), [], "the block list after the box")
    game.check_whole("a click held during the solving press")
    print(f"a click on row {row} and Return held during the solving press: dropped under "
          "\"Solution found!\", the board untouched")


def main(program):
    require_tools("xclip", "convert", GI, GTK_TYPELIB)
    with Desktop(workdir=os.getcwd()) as desktop:
        game = Game.start_with_one_word(desktop, program)

        image = subprocess.run(["convert", "-size", "16x16", "xc:red", "png:-"], check=True,
                               capture_output=True).stdout
        clipboard = Clipboard(desktop)
        try:
            paste_everywhere(game, clipboard, image)
        finally:
            for owner in clipboard.owners:
                owner.kill()
        drag_the_pick(game)
        drop_from_another_program(game)
        wheel_over_memo2(game)
        context_menu_keeps_the_pick(game)
        click_held_by_the_solving_press(game)
    print("pastes, drags, the wheel and a held click left the puzzle whole")


if __name__ == "__main__":
    main(sys.argv[1])
