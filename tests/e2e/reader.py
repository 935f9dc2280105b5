"""What a screen reader reads of the program, through AT-SPI (pyatspi).

Import this only after a Desktop has started: the AT-SPI client finds the accessibility bus
through the session bus and the display of the environment it starts in.
"""

import re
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
# The X keysyms of the keys a player moves the board's current cell and the focus with.
KEYSYMS = {"Tab": 0xFF09, "Return": 0xFF0D, "Home": 0xFF50, "Left": 0xFF51, "Up": 0xFF52,
           "Right": 0xFF53, "Down": 0xFF54, "End": 0xFF57}


def states(accessible):
    return {pyatspi.stateToString(state) for state in accessible.getState().getStates()}


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


# The platform's roles, compared by value: their names change between releases (at-spi2-core
# 2.46 says "push button" where 2.56 says "button"), and a value prints with its name.
Role = pyatspi.Atspi.Role


def descendants(accessible, skip_roles=(Role.TABLE,)):
    """Every accessible below this one, depth first; the insides of tables are left out."""
    for child in children(accessible):
        if child is None:
            continue
        yield child
        if child.getRole() not in skip_roles:
            yield from descendants(child, skip_roles)


def of_role(accessible, role):
    """Every accessible below this one of that Role."""
    return [a for a in descendants(accessible) if a.getRole() == role]


def label_texts(accessible):
    """The texts of the labels below this one, empty ones left out."""
    return [a.name for a in of_role(accessible, Role.LABEL) if a.name]


def extents(accessible):
    """The accessible's place on the screen: (left, top, width, height)."""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def character_extents(accessible, offset):
    """Where the text says its character at offset is on the screen: (left, top, width, height)."""
    return tuple(accessible.queryText().getCharacterExtents(offset, pyatspi.DESKTOP_COORDS))


def range_extents(accessible, start, end):
    return tuple(accessible.queryText().getRangeExtents(start, end, pyatspi.DESKTOP_COORDS))


def offset_at(accessible, x, y):
    """The offset of the character that the text says is at (x, y) on the screen, or -1."""
    return accessible.queryText().getOffsetAtPoint(x, y, pyatspi.DESKTOP_COORDS)


def middle(extents):
    left, top, width, height = extents
    return (left + width // 2, top + height // 2)


def text_rows(accessible):
    """Every row of text as shown, a wrapped line giving several: (start, end, text) each.

    The offsets run from the row's first character to the end of its last, without the line
    break or the space at which a line wraps.
    """
    text = accessible.queryText()
    count = text.characterCount
    rows, offset = [], 0
    while offset <= count:
        row, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        if not rows or start > rows[-1][0]:
            rows.append((start, end, row))
        offset = max(end, offset + 1)
    return rows


def cell_text(name):
    """The text of a board cell from its accessible name: its letter, or "empty" for a blank
    cell, which holds a space; the current cell's with its place, or the part of it that its
    last move changed, before it ("row 2, column 5, E", "column 5, E")."""
    text = re.match(r"(?:row \d+, )?(?:column \d+, )?(.*)", name)[1]
    return " " if text == "empty" else text


def click(x, y):
    """Clicks the left button at (x, y) as a screen reader does: through the AT-SPI registry."""
    pyatspi.Registry.generateMouseEvent(x, y, "b1c")


def press(key):
    """Presses and releases a key, named as in KEYSYMS, through the AT-SPI registry."""
    pyatspi.Registry.generateKeyboardEvent(KEYSYMS[key], None, pyatspi.KEY_SYM)


def keystroke_listeners():
    """How many keystroke listeners the AT-SPI registry has. A screen reader that has one gets
    every key before the program does; before that, a key meant for it goes to the program."""
    import gi

    gi.require_version("Gio", "2.0")
    from gi.repository import Gio, GLib

    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE,
                                5000).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    try:
        reply = bus.call_sync("org.a11y.atspi.Registry",
                              "/org/a11y/atspi/registry/deviceeventcontroller",
                              "org.a11y.atspi.DeviceEventController", "GetKeystrokeListeners",
                              None, None, Gio.DBusCallFlags.NONE, 5000)
        return len(reply.unpack()[0])
    finally:
        bus.close_sync()


def settled_client_area(desktop, app, window_id):
    """The window's client area once a window manager has framed and activated it and it stands
    where the program put it: at its first activation the program places a framed window again,
    frame included, so where it was shown is not where it stays."""
    window = app.main_window()

    def settled():
        if "active" not in states(window):
            return None
        geometry = desktop.geometry(window_id)
        return geometry if geometry[:2] == extents(window)[:2] else None

    return wait_for("the window framed, activated and in its place", settled)


def do_action(accessible, name):
    """Runs the accessible's action of that name, as a screen reader's activate command does."""
    actions = accessible.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    assert name in names, f"{accessible.name!r} has no action {name!r}, only {names}"
    actions.doAction(names.index(name))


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
        return [w for w in self.windows()
                if w.getRole() in (Role.DIALOG, Role.ALERT)]

    # --- the board ----------------------------------------------------------------------

    def board(self):
        return self.control("Board")

    def board_cells(self):
        """Every cell of the board as ((row, column), accessible), as the table reports them."""
        board = self.board()
        table = board.queryTable()
        cells = []
        for index, child in enumerate(children(board)):
            if child is not None and child.getRole() == Role.TABLE_CELL:
                cells.append(((table.getRowAtIndex(index), table.getColumnAtIndex(index)), child))
        return cells

    def board_rows(self):
        table = self.board().queryTable()
        return ["".join(cell_text(table.getAccessibleAt(row, col).name)
                        for col in range(BOARD_COLS)) for row in range(BOARD_ROWS)]

    # --- the memos ----------------------------------------------------------------------

    def memo_lines(self, name):
        return text_of(self.control(name)).split("\n")

    def block_list(self):
        lines = self.memo_lines("Blocks")
        return [line for line in lines[lines.index("-----") + 1:] if line]

    def results(self):
        return self.memo_lines("Results")[2:5]
