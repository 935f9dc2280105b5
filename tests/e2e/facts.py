"""The puzzle's facts and the recount of a board, read from the C++ that the other tests share.

quillaby_puzzle_facts (puzzle_facts.cpp, built beside the program) prints the facts of
tests/support/puzzle.h and recounts a board as the C++ tests do, apart from the rules' own code;
the tests find it through QUILLABY_PUZZLE_FACTS, which CMake sets. So a change to the puzzle or
its rules is made once, in C++, and the Python follows.
"""

import json
import os
import subprocess
import sys

from desktop import Failure

VARIABLE = "QUILLABY_PUZZLE_FACTS"


def _ask(*args):
    tool = os.environ.get(VARIABLE, "")
    if not os.access(tool, os.X_OK):
        print(f"{os.path.basename(sys.argv[0])} reads the puzzle's facts from the program that "
              f"{VARIABLE} names ({tool!r}), which is not there: build the target "
              "quillaby_puzzle_facts (make test builds it, and ctest sets the variable)",
              file=sys.stderr)
        sys.exit(1)
    asked = subprocess.run([tool, *args], capture_output=True, timeout=30)
    if asked.returncode != 0:
        raise Failure(f"{os.path.basename(tool)} {' '.join(map(repr, args))} failed "
                      f"({asked.returncode}): {asked.stderr.decode(errors='replace')}")
    return json.loads(asked.stdout)


_FACTS = _ask()
# The twelve blocks of the layout's block list, in its order.
BLOCKS = _FACTS["blocks"]
# The line of Memo1 where the block list starts, below the instructions and the separator.
BLOCK_LIST_START = _FACTS["block_list_start"]
# The board as set up and as solved, row 0 first; the solved rows are the answer words.
STARTING_BOARD = _FACTS["starting_board"]
SOLVED_BOARD = _FACTS["solved_board"]
# The results panel's lines as the layout fills it, before the first score.
LAYOUT_RESULTS = _FACTS["layout_results"]


def block_line(block):
    """The line of Memo1 on which a shipped block stands at the start."""
    return BLOCK_LIST_START + BLOCKS.index(block)


def results(valid, invalid, partial):
    """Lines 2 to 4 of the results panel as scoring writes them for these counts."""
    return _ask("results", str(valid), str(invalid), str(partial))


def recount(rows):
    """Lines 2 to 4 of the results panel as they should stand for a board of these six rows,
    each nine one-byte cells (Latin-1, as the program's cells hold them)."""
    return _ask("recount", *(row.encode("latin-1") for row in rows))
