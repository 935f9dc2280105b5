"""Plays a whole game by ear under Orca and prints the keys it took and the characters Orca
spoke, beside the fewest keys that a player who sees the window needs on the same route.

Usage: play_by_ear.py PROGRAM   (QUILLABY_PUZZLE_FACTS names quillaby_puzzle_facts; bench/run
sets it)
The player is tests/e2e/by_ear.py's, on a desktop of its own (Xvfb, D-Bus, AT-SPI) with the
tests' Orca, which speaks into its debug log only. The figures are for reading, not a gate.
"""

import collections
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

import by_ear  # noqa: E402
import isolated_orca  # noqa: E402
from desktop import Desktop, require_tools  # noqa: E402
from facts import BLOCK_LIST_START, SOLVED_BOARD  # noqa: E402

# What the issue of play by ear aims at.
KEYS_TARGET = 1.15
CHARACTERS_TARGET = 4000
# How many of the utterances that take the most characters are listed.
LONGEST = 10


def main(program):
    require_tools("orca")
    with tempfile.TemporaryDirectory(prefix="quillaby-by-ear-") as workdir, \
            Desktop(workdir=workdir) as desktop:
        log = os.path.join(workdir, "orca-debug.log")
        desktop.start_screen_reader(log, speech=True)
        _, _, app = desktop.start_game(program, focused=True)
        qt = app.app.get_toolkit_version()
        player = by_ear.Player(desktop, log)
        by_ear.play(player, SOLVED_BOARD)
        report(player, qt)


def report(player, qt):
    sighted = by_ear.sighted_minimum(SOLVED_BOARD, BLOCK_LIST_START)
    keys = len(player.keys)
    characters = player.characters()
    echo = sum(len(heard.text) for heard in player.heard if heard.echo)
    orca = ".".join(map(str, isolated_orca.VERSION))
    print(f"Orca {orca}, Qt {qt}; from the first key to the congratulation")
    print(f"keys pressed by ear     {keys:6d}   the sighted keyboard minimum {sighted:4d}"
          f"   ratio {keys / sighted:.3f}   (aim: at most {KEYS_TARGET:g})")
    print(f"characters of speech    {characters:6d}   of which Orca's echo of the keys {echo:4d}"
          f"   (aim: at most {CHARACTERS_TARGET})")
    print()
    print("Where the speech goes, by the key that brought it:")
    print(f"{'key':14s} {'presses':>8s} {'utterances':>11s} {'characters':>11s}")
    presses = collections.Counter(named(key) for key in player.keys)
    said = collections.Counter()
    count = collections.Counter()
    for heard in player.heard:
        said[named(heard.key)] += len(heard.text)
        count[named(heard.key)] += 1
    for key, characters in said.most_common():
        print(f"{str(key):14s} {presses[key]:8d} {count[key]:11d} {characters:11d}")
    print()
    print(f"The {LONGEST} kinds of utterance that take the most characters (numbers as #, a "
          "cell's letter as _, a block as <block>):")
    print(f"{'characters':>10s} {'times':>6s}  utterance")
    totals = collections.Counter()
    times = collections.Counter()
    for heard in player.heard:
        totals[form(heard.text)] += len(heard.text)
        times[form(heard.text)] += 1
    for text, characters in totals.most_common(LONGEST):
        shown = text.replace("\n", " ")
        shown = shown if len(shown) <= 72 else shown[:69] + "..."
        print(f"{characters:10d} {times[text]:6d}  {shown!r}")


def named(key):
    """A key as the table lists it: the digits together."""
    return "1 to 6" if key and key.isdigit() else str(key)


def form(text):
    """An utterance with what varies from cell to cell and count to count left out."""
    text = re.sub(r"\d+", "#", re.sub(r"\b[A-Z]{3}\b", "<block>", text))
    return re.sub(r"((?:row #, )?(?:column #, ))\w+|(row #, )\w+", r"\1\2_", text)


if __name__ == "__main__":
    main(sys.argv[1])
