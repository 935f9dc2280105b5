"""What a screen reader reads of the program, through AT-SPI (pyatspi).

Import this only after a Desktop has started: the AT-SPI client finds the accessibility bus
through the session bus and the display of the environment it starts in.
"""

import sys

try:
    import pyatspi
except ImportError:
    print("the end-to-end tests read the program through pyatspi, not installed here: install the "
          "Debian package python3-pyatspi (scripts/install-deps test installs every tool the "
          "tests use)", file=sys.stderr)
    sys.exit(1)

from desktop import wait_for

BOARD_ROWS = 6
BOARD_COLS = 9


def states(accessible):
    return {pyatspi.stateToString(state) for state in accessible.getState().getStates()}


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def descendants(accessible, skip_roles=("table",)):
    """Every accessible below this one, depth first; the insides of tables are left out."""
    for child in children(accessible):
        if child is None:
            continue
        yield child
        if child.getRoleName() not in skip_roles:
            yield from descendants(child, skip_roles)


def extents(accessible):
    """The accessible's place on the screen: (left, top, width, height)."""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


class Program:
    """The running program as AT-SPI shows it."""

    def __init__(self, pid, timeout=None):
        self.pid = pid
        kwargs = {"timeout": timeout} if timeout else {}
        self.app = wait_for("the program on the accessibility bus", self._find_app, **kwargs)

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app is not None and app.get_process_id() == self.pid and app.childCount:
                return app
        return None

    def windows(self):
        return [window for window in children(self.app) if window is not None]

    def main_window(self, title="Quillaby"):
        return wait_for(f"a window named {title!r}",
                        lambda: next((w for w in self.windows() if w.name == title), None))

    def control(self, name):
        """The one control of the main window with this accessible name."""
        found = [a for a in descendants(self.main_window()) if a.name == name]
        assert len(found) == 1, f"{len(found)} controls are named {name!r}"
        return found[0]

    def dialogs(self):
        return [w for w in self.windows() if w.getRoleName() in ("dialog", "alert")]

    # --- the board ----------------------------------------------------------------------

    def board(self):
        return self.control("Board")

    def board_cells(self):
        """Every cell of the board as ((row, column), accessible), as the table reports them."""
        board = self.board()
        table = board.queryTable()
        cells = []
        for index, child in enumerate(children(board)):
            if child is not None and child.getRoleName() == "table cell":
                cells.append(((table.getRowAtIndex(index), table.getColumnAtIndex(index)), child))
        return cells

    def board_rows(self):
        table = self.board().queryTable()
        return ["".join(table.getAccessibleAt(row, col).name for col in range(BOARD_COLS))
                for row in range(BOARD_ROWS)]

    # --- the memos ----------------------------------------------------------------------

    def memo_lines(self, name):
        return text_of(self.control(name)).split("\n")

    def block_list(self):
        lines = self.memo_lines("Instructions and blocks")
        return [line for line in lines[lines.index("-----") + 1:] if line]

    def results(self):
        return self.memo_lines("Results")[2:5]
