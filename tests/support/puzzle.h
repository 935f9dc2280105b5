// The facts of the built-in puzzle that tests compare against, typed once: the shipped blocks,
// the board as set up and solved, and the result lines that scoring writes. Header only and
// free of widgets, for GUI-less tests and benchmarks too.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace testing {

// The board as its six row strings, row 0 first.
using BoardRows = std::array<std::string, 6>;

// The block list of the layout, in its order.
inline const std::vector<std::string> ShippedBlocks { "AFT", "ARC", "BET", "DEM", "ERG", "HEN",
                                                      "KEB", "ROT", "SCO", "SNA", "UND", "YST" };
inline const BoardRows StartingBoard { "      LOW", "      REL", "      IFY",
                                       "      EMY", "      ITE", "      HAL" };
// The solved board; its rows are the answer words.
inline const BoardRows SolvedBoard { "AFTERGLOW", "SCOUNDREL", "DEMYSTIFY",
                                     "ARCHENEMY", "SNAKEBITE", "BETROTHAL" };
// The results panel as the layout fills it, before the first score.
inline const std::vector<std::string> LayoutResults { "Results so far:", "",
                                                      "0 Valid words",   "0 Unrecognized words",
                                                      "6 Partial words", " " };
// The pick when no block is picked.
inline const std::string NothingPicked = "   ";

// Lines 2 to 4 of the results panel as scoring writes them.
inline std::vector<std::string> ResultLines(int valid, int invalid, int partial)
{
    return { std::to_string(valid) + " valid words", std::to_string(invalid) + " invalid words",
             std::to_string(partial) + " partial words" };
}

} // namespace testing
