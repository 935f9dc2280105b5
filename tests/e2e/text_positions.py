"""Checks that the program tells a screen reader where its text and controls are painted.

Usage: text_positions.py PROGRAM
For every row of text in both memos (at the start, with a line that wraps, and after the player
has typed enough lines to scroll Memo1), the rectangle that AT-SPI reports for the row's first
character holds that row's text pixels in a screenshot and no other row's, the range of the row
spans its text, and the character reported at the rectangle's middle is that character. The
board's cells, the button and the credit line are reported where they are painted. The
window is framed by a window manager, as on a desktop.
"""

import os
import sys

from desktop import Desktop, Screenshot, check, check_equal, wait_for
from facts import STARTING_BOARD

CREDIT_LINE = "Quillaby, by the Quillaby team: click here to visit its home page"
WRAPPING_TAIL = " and a tail long enough to wrap this line over a second row of the memo"


def check_memo_rows(desktop, memo, what):
    """Checks every fully shown row of the memo against a screenshot; returns their number."""
    import reader

    left, top, width, height = reader.extents(memo)
    view = (left + 1, top + 1, left + width - 1, top + height - 1)  # inside the frame
    shot = Screenshot(desktop, (left, top, width, height))
    bands = shot.bands(*view)
    rows = reader.text_rows(memo)
    first_top, pitch = reader.character_extents(memo, rows[0][0])[1::2]
    shown, used = 0, []
    for number, (start, end, row) in enumerate(rows):
        box = reader.character_extents(memo, start)
        x, y, w, h = box
        where = f"{what}: row {number} {row!r}, its first character at {box}"
        check_equal(y, first_top + number * pitch,
                    f"{what}: top of row {number}, one pitch of {pitch} below the row above")
        if y < view[1] or y + h > view[3]:
            continue  # scrolled out of sight, or cut by the edge
        shown += 1
        meeting = [band for band in bands if band[0] < y + h and band[1] > y]
        if row.strip():
            check(len(meeting) == 1 and y <= meeting[0][0] and meeting[0][1] <= y + h,
                  f"{where}: the rows of text pixels there are {meeting}")
            used.append(meeting[0])
            ink = shot.ink_box(view[0], meeting[0][0], view[2], meeting[0][1])
            if row[0] != " ":
                check(shot.ink_box(x, y, x + w, y + h) is not None and x <= ink[0] < x + w,
                      f"{where}: the row's text begins at x {ink[0]}")
            rx, ry, rw, rh = reader.range_extents(memo, start, end)
            check(rx <= ink[0] and ink[2] <= rx + rw and ry == y and rh == h,
                  f"{where}: its range is reported at {(rx, ry, rw, rh)}, its text is at {ink}")
        else:
            check(not meeting, f"{where}: the row is blank, but text pixels are there: {meeting}")
        check_equal(reader.offset_at(memo, *reader.middle(box)), start,
                    f"{where}: the character at its middle")
    check_equal(len(set(used)), len(used), f"{what}: rows sharing their text pixels")
    whole = [band for band in bands if band[0] > view[1] and band[1] < view[3]]
    check(set(whole) <= set(used),
          f"{what}: text pixels in {sorted(set(whole) - set(used))} belong to no reported row")
    return shown


def check_cells(shot, app):
    """Every cell's rectangle is what its grid lines enclose; letters stand inside it."""
    import reader

    for (row, col), cell in app.board_cells():
        x, y, w, h = reader.extents(cell)
        where = f"cell ({row}, {col}) at {(x, y, w, h)}"
        inside = shot.colour(x, y)
        edges = [(x + i, y) for i in range(w)] + [(x + i, y + h - 1) for i in range(w)] + \
                [(x, y + i) for i in range(h)] + [(x + w - 1, y + i) for i in range(h)]
        check(all(shot.colour(*p) == inside for p in edges),
              f"{where}: its edge is not all of the cell's own colour {inside}")
        lines = {shot.colour(x + w, y + i) for i in range(h)}
        if row < len(STARTING_BOARD) - 1:  # the board's frame cuts off the last grid line
            lines |= {shot.colour(x + i, y + h) for i in range(w)}
        check(len(lines) == 1 and inside not in lines,
              f"{where}: the pixels just right of and below it are {lines}, not one grid line")
        check(shot.colour(x - 1, y) != inside and shot.colour(x, y - 1) != inside,
              f"{where}: the cell's colour goes on past its left or top edge")
        letter = STARTING_BOARD[row][col]
        ink = shot.ink_box(x, y, x + w, y + h)
        check((ink is not None) == (letter != " "),
              f"{where}: holds {letter!r}, its text pixels are at {ink}")


def check_controls(desktop, app, geometry):
    import reader

    shot = Screenshot(desktop, geometry)
    check_cells(shot, app)
    # The button's face and frame differ from the panel around it, and fill its rectangle.
    x, y, w, h = reader.extents(app.control("Find one word "))
    panel = shot.colour(x - 3, y - 3)
    painted = [(px, py) for py in range(y - 3, y + h + 3) for px in range(x - 3, x + w + 3)
               if shot.colour(px, py) != panel]
    box = (min(p[0] for p in painted), min(p[1] for p in painted),
           max(p[0] for p in painted) + 1, max(p[1] for p in painted) + 1)
    check_equal(box, (x, y, x + w, y + h), "the painted button")
    # The credit line's text stands inside its rectangle, centred across it.
    x, y, w, h = reader.extents(app.control(CREDIT_LINE))
    ink = shot.ink_box(x, y, x + w, y + h)
    check(ink is not None, f"no text in the credit line's rectangle {(x, y, w, h)}")
    check(abs((ink[0] - x) - (x + w - ink[2])) <= 1 and ink[1] > y and ink[3] < y + h,
          f"the credit line's text at {ink} is not centred in {(x, y, w, h)}")
    check_equal(shot.ink_box(x, y - 10, x + w, y), None, "text above the credit line")


def leave_memo1(desktop, memo1):
    """Tabs on to the board: the memo's caret, drawn only while it has the focus, would join
    the text pixels of the rows above and below it."""
    import reader

    desktop.key("Tab")
    wait_for("Memo1 to lose the focus", lambda: "focused" not in reader.states(memo1))


def main(program):
    with Desktop(workdir=os.getcwd()) as desktop:
        # On a desktop the window manager frames the window: positions must count the frame.
        desktop.start_window_manager()
        _, window_id, app = desktop.start_game(program)
        import pyatspi
        import reader

        geometry = reader.settled_client_area(desktop, app, window_id)
        memo1 = app.control("Blocks")
        memo2 = app.control("Results")
        check_controls(desktop, app, geometry)
        for memo, what in ((memo1, "Memo1"), (memo2, "Memo2")):
            rows = check_memo_rows(desktop, memo, what)
            print(f"{what}: {rows} rows where they are painted")
        # A magnifier may ask in the window's coordinates instead of the screen's.
        text = memo1.queryText()
        aft = app.memo_lines("Blocks").index("AFT")
        offset = sum(len(line) + 1 for line in app.memo_lines("Blocks")[:aft])
        x, y, w, h = reader.character_extents(memo1, offset)
        in_window = (x - geometry[0], y - geometry[1], w, h)
        check_equal(tuple(text.getCharacterExtents(offset, pyatspi.WINDOW_COORDS)), in_window,
                    "the first character of AFT in the window's coordinates")
        check_equal(text.getOffsetAtPoint(*reader.middle(in_window), pyatspi.WINDOW_COORDS),
                    offset, "the character at its middle in the window's coordinates")

        # A line made long enough to wrap: its second row is reported on its own.
        lines = app.memo_lines("Blocks")
        bonus = lines.index("bonus word.")
        end = sum(len(line) + 1 for line in lines[:bonus + 1]) - 1
        reader.click(*reader.middle(reader.character_extents(memo1, end)))
        wait_for("the caret at the end of the line", lambda: memo1.queryText().caretOffset == end)
        desktop.run("xdotool", "type", "--delay", "5", WRAPPING_TAIL)
        wait_for("the tail typed",
                 lambda: app.memo_lines("Blocks")[bonus].endswith("memo"))
        leave_memo1(desktop, memo1)
        rows = [row for _, _, row in reader.text_rows(memo1)]
        check_equal(len(rows), len(lines) + 1, "rows of Memo1 with the line wrapped")
        print(f"Memo1 with a wrapped line: {check_memo_rows(desktop, memo1, 'wrapped Memo1')} rows"
              " where they are painted")

        # Lines typed below the blocks scroll the memo: the rows follow.
        count = memo1.queryText().characterCount
        reader.click(*reader.middle(reader.character_extents(memo1, count)))
        wait_for("the caret at the end", lambda: memo1.queryText().caretOffset == count)
        typed = [f"typed line {n}" for n in range(1, 25)]
        for line in typed:
            desktop.key("Return")
            desktop.run("xdotool", "type", "--delay", "5", line)
        wait_for("the lines typed",
                 lambda: app.memo_lines("Blocks")[-1] == typed[-1])
        leave_memo1(desktop, memo1)
        first = reader.character_extents(memo1, 0)
        check(first[1] + first[3] <= reader.extents(memo1)[1],
              f"Memo1 has not scrolled its first row out of sight: it is at {first}")
        print(f"Memo1 scrolled: {check_memo_rows(desktop, memo1, 'scrolled Memo1')} rows where "
              "they are painted")
        desktop.screenshot("e2e-text-positions.png", geometry)
    print("every row of text and every control is reported where it is painted")


if __name__ == "__main__":
    main(sys.argv[1])
