// The puzzle's invariants over the real window, as checks that the game's tests and the
// property tests share: each gives a description of what is wrong, or "" when all is well.
#pragma once

#include "gamewindow.h"

#include <string>
#include <vector>

namespace testing {

// A byte string of the game's, in double quotes, as UTF-8 for a failure message.
std::string Quoted(const std::string& text);

// Each of the twelve blocks exactly once: a filled slot or a block-list line; the block list in
// ordinal order; every empty slot three spaces; the pick nothing or a listed block.
std::string CheckBlocksWhole(GameWindow& game);
// Every cell holds one character, and the endings are those of the puzzle.
std::string CheckCellsAndEndings(GameWindow& game);
// The results panel shows a recount of the board, in the layout's wording until it is first
// rewritten, and its other lines are those of the layout.
std::string CheckResultsPanel(GameWindow& game);
// The lines 2 to 4 of the results panel that exist show a recount of the board.
std::string CheckResultLinesPresent(GameWindow& game);
// The results lines as the program writes them for the board as it stands.
std::vector<std::string> RecountedResults(GameWindow& game);
// Whether the board shows the solution.
bool Solved(GameWindow& game);

} // namespace testing
