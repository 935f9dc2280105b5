"""A message box under a real window manager (openbox): its title bar and what it allows.

Usage: message_box.py PROGRAM
The finder is clicked until the board is solved and "Solution found!" is shown. The box's
caption "quillaby" must stand whole in openbox's title bar: its name as the window manager
shows it (_NET_WM_VISIBLE_NAME) is the caption, and the title's letters, as a wide reference
window of the same title draws them, stand every pixel of them in the box's title bar. The box
must offer no maximising, and Enter must close it. A screenshot of the box is left as
message-box.png.
"""

import os
import subprocess
import sys

from desktop import Desktop, Screenshot, check, check_equal, require_tools, wait_for
from facts import results

CAPTION = "quillaby"


def x_property(desktop, window, name):
    return desktop.run("xprop", "-id", str(window), name).split("=", 1)[-1].strip()


def title_bar_ink(desktop, window):
    """The title bar of window as rows of flags, one per pixel: whether it is ink, standing out
    of its row's background; and the bar's height."""
    left, top, width, _ = desktop.geometry(window)
    frame_left, frame_right, frame_top, _ = (
        int(v) for v in x_property(desktop, window, "_NET_FRAME_EXTENTS").split(","))
    bar = (left - frame_left, top - frame_top, width + frame_left + frame_right, frame_top)
    shot = Screenshot(desktop, bar, origin=(0, 0))  # in the bar's coordinates
    rows = []
    for y in range(3, frame_top - 3):
        row = list(shot.colours((0, y, bar[2], 1)))
        background = max(set(row), key=row.count)
        rows.append([sum(abs(a - b) for a, b in zip(colour, background)) > 150 for colour in row])
    return rows, frame_top


def title_letters(desktop, window):
    """The title's letters in the title bar of a window wide enough for any title: the ink
    between the icon and the buttons, cut to its columns."""
    rows, frame_top = title_bar_ink(desktop, window)
    columns = [x for x in range(frame_top + 4, len(rows[0]) - 4 * frame_top)
               if any(row[x] for row in rows)]
    check(columns, f"no title letters seen in the title bar of window {window}")
    return [row[min(columns):max(columns) + 1] for row in rows]


def letters_at(desktop, window, letters):
    """Where the title bar of window shows the letters whole, or None."""
    rows, _ = title_bar_ink(desktop, window)
    width = len(letters[0])
    for x in range(len(rows[0]) - width + 1):
        if all(row[x:x + width] == line for row, line in zip(rows, letters)):
            return x
    return None


def main(program):
    require_tools("xprop", "xmessage")
    with Desktop(workdir=os.getcwd()) as desktop:
        desktop.start_window_manager()
        process, window, app = desktop.start_game(program)

        import reader

        desktop.activate(window)
        reader.settled_client_area(desktop, app, window)
        button_left, button_top, button_width, button_height = reader.extents(
            app.control("Find one word "))

        def boxes():
            # xdotool's title search ignores letter case, and would find the main window too.
            return [w for w in desktop.windows_named(CAPTION, process.pid)
                    if x_property(desktop, w, "WM_NAME") == f'"{CAPTION}"']

        for words in range(1, 8):
            if app.dialogs():
                break
            if words == 1:
                desktop.click(button_left + button_width // 2, button_top + button_height // 2)
            else:  # the pointer is there already, where a synchronous move would wait on
                desktop.run("xdotool", "click", "1")
            valid = results(words, 0, 6 - words)[0]
            wait_for(f"the finder's word {words}, or its box",
                     lambda: app.dialogs() or app.results()[0] == valid)
        dialog = wait_for("the message box", lambda: app.dialogs())[0]
        labels = reader.label_texts(dialog)
        check("Solution found!" in labels, f"the box says {labels!r}")
        box = wait_for("the box's window", boxes)[0]
        wait_for("the window manager to frame the box",
                 lambda: "," in x_property(desktop, box, "_NET_FRAME_EXTENTS"))
        desktop.activate(box)

        check_equal(x_property(desktop, box, "_NET_WM_VISIBLE_NAME"), f'"{CAPTION}"',
                    "the box's name as the window manager shows it")
        allowed = x_property(desktop, box, "_NET_WM_ALLOWED_ACTIONS")
        print("allowed actions:", allowed)
        check("MAXIMIZE" not in allowed, f"the box may be maximised: {allowed}")
        left, top, width, height = desktop.geometry(box)
        print("box on the screen:", (left, top, width, height))
        desktop.screenshot("message-box.png", (left - 1, top - 20, width + 2, height + 21))

        # A reference: the same caption in a window wide enough for any title bar. The box's
        # title must show the same letters, wherever the window manager puts them (openbox
        # centres them, between the icon and the buttons).
        reference = subprocess.Popen(
            ["xmessage", "-title", CAPTION, "-geometry", "600x80+20+20", "-buttons", "", " " * 80],
            env=desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        desktop.processes.insert(2, reference)
        reference_window = wait_for("the reference window", lambda: [
            w for w in desktop.windows_named(CAPTION)
            if w != box and x_property(desktop, w, "WM_NAME") == f'"{CAPTION}"'])[0]
        # Each title in the active colours when it is read.
        desktop.activate(reference_window)
        letters = title_letters(desktop, reference_window)
        desktop.activate(box)
        at = letters_at(desktop, box, letters)
        check(at is not None,
              f"the box's title bar does not show the title's letters whole, "
              f"{len(letters[0])} pixels wide in the wide window")
        print(f"title letters: {len(letters[0])} pixels wide, shown whole in the box's title bar "
              f"from x {at}")

        desktop.activate(box)
        desktop.key("Return")
        wait_for("Enter to close the box", lambda: not app.dialogs())
    print("the box's caption stands whole, and it cannot be maximised")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
