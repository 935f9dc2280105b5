"""Picks a block with a real screen reader's own left click: Orca's, speech off.

Usage: orca_click.py PROGRAM
The player reaches a block line with the keyboard alone, which picks nothing, and gives Orca
its left click command (the keypad's /). Orca clicks, through the AT-SPI registry, at the
rectangle that the memo reports for the character at the caret: the block is picked, and a
click on the board places it.

The test's Orca runs beside the player's own screen reader and leaves it alone. Orca's own
start-up finds another Orca by its process name (pgrep -u UID -x orca), refuses to start beside
it and, with --replace, kills it: so a process of this user named orca stands in for the
player's Orca from before the test's Orca starts, and must still run at the end.
"""

import os
import re
import shutil
import subprocess
import sys

import isolated_orca
from desktop import Desktop, check, check_equal, require_tools, wait_for
from facts import block_line
from play import cell_point, selected_text

BLOCK_LINE = block_line("BET")


def left_clicks(debug_log, memo):
    """The screen points of the left clicks in Orca's log, as Orca aimed them. Orca 43 logs the
    point. When it finds the pointer not moved yet just after a click (seen under load, on two
    busy cores), it logs a possible failure and clicks again at the middle of the object it
    follows: that second click is Orca's own fallback, not its aim, and is left out. Orca 48
    logs the point within the object it clicks (the memo, at memo's place), which the
    accessibility library moves by the object's place on the screen and rounds toward 0."""
    with open(debug_log) as log:
        text = log.read()
    if isolated_orca.VERSION < (48,):
        clicks = []
        fallback = False
        for found in re.finditer(r"Generating b1c mouse event at (\d+),(\d+)(?P<after>.*?)"
                                 r"(?=Generating b1c|\Z)", text, re.DOTALL):
            if not fallback:
                clicks.append((int(found[1]), int(found[2])))
            fallback = "Pointer didn't move" in found["after"]
        return clicks
    return [(memo[0] + int(float(x)), memo[1] + int(float(y)))
            for x, y in re.findall(r"generate new mouse event on \[text: 'Blocks'\] at "
                                   r"relative coordinates ([\d.]+),([\d.]+)", text)]


def orcas_of_this_user():
    """The pids of the user's processes named orca, as Orca's own start-up finds them."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True,
                           text=True)
    return {int(pid) for pid in found.stdout.split()}


def players_orca(desktop):
    """Starts a process named orca that waits, in the desktop's scratch folder; returns its pid."""
    stand_in = os.path.join(desktop.scratch, "orca")
    shutil.copy(shutil.which("sleep"), stand_in)
    process = subprocess.Popen([stand_in, "infinity"], stdin=subprocess.DEVNULL)
    desktop.processes.insert(0, process)
    wait_for("the stand-in for the player's Orca", lambda: process.pid in orcas_of_this_user())
    return process.pid


def main(program):
    require_tools("orca", "pgrep")
    with Desktop(workdir=os.getcwd()) as desktop:
        import reader

        player = players_orca(desktop)

        debug_log = os.path.join(desktop.workdir, "orca-debug.log")
        orca = desktop.start_screen_reader(debug_log)
        _, window_id, app = desktop.start_game(program)

        memo1 = app.control("Blocks")
        desktop.key("Tab")
        wait_for("Memo1 focused", lambda: "focused" in reader.states(memo1))
        lines = app.memo_lines("Blocks")
        block = lines[BLOCK_LINE]
        offset = sum(len(line) + 1 for line in lines[:BLOCK_LINE])
        text = memo1.queryText()
        for _ in range(BLOCK_LINE):
            desktop.key("Down")
        wait_for(f"the caret at the start of line {BLOCK_LINE}", lambda: text.caretOffset == offset)
        check_equal(text.getNSelections(), 0, "selections made by the keyboard")
        # Orca clicks on what it follows, which it learns from the program's events after it
        # has handled the keys that came before them.
        wait_for("Orca following the memo",
                 lambda: isolated_orca.focus_changes(debug_log, "Blocks") > 0)

        desktop.key("KP_Divide")
        wait_for(f"{block} picked by Orca's click", lambda: selected_text(memo1) == block)
        check_equal(lines, app.memo_lines("Blocks"),
                    "the lines after Orca's click")
        left, top, width, height = reader.character_extents(memo1, offset)

        desktop.click(*cell_point(desktop.geometry(window_id), 1, 0))
        wait_for(f"{block} placed", lambda: app.board_rows()[0][:3] == block)

        # The tests' Orca writes its log line by line, so its click is read as it runs, and the
        # desktop ends it by its id afterwards: on two busy cores, Orca 43 once took more than
        # 30 s to quit when asked (Debian 12).
        check(orca.poll() is None, "Orca stopped before its click was read")
        clicks = wait_for("Orca's left click in its log",
                          lambda: left_clicks(debug_log, reader.extents(memo1)))
        for x, y in clicks:
            check(left <= x < left + width and top <= y < top + height,
                  f"Orca clicked at {(x, y)}, not in the caret's character at "
                  f"{(left, top, width, height)}")
        print(f"Orca's left click at {clicks[-1]} picked {block}")
        check(player in orcas_of_this_user(), f"the player's Orca ({player}) is gone")
        print(f"the player's Orca ({player}) ran all along")


if __name__ == "__main__":
    main(sys.argv[1])
