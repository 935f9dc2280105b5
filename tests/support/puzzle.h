// The facts of the built-in puzzle that tests compare against, typed once: the shipped blocks,
// the board as set up and solved, the pick of nothing, and the results panel as the layout fills
// it and as scoring writes it. Header only and free of widgets, for GUI-less tests and benchmarks
// too.
#pragma once

#include "rules/board.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing {

// The board as its row strings, row 0 first, each of rules::BoardCols characters.
using BoardText = std::array<std::string, rules::BoardRows>;

// The block list of the layout, in its order.
inline const std::vector<std::string> ShippedBlocks { "AFT", "ARC", "BET", "DEM", "ERG", "HEN",
                                                      "KEB", "ROT", "SCO", "SNA", "UND", "YST" };
inline const BoardText StartingBoard { "      LOW", "      REL", "      IFY",
                                       "      EMY", "      ITE", "      HAL" };
// The solved board; its rows are the answer words.
inline const BoardText SolvedBoard { "AFTERGLOW", "SCOUNDREL", "DEMYSTIFY",
                                     "ARCHENEMY", "SNAKEBITE", "BETROTHAL" };
// The line of Memo1 where the block list starts, below the instructions and the separator.
constexpr int BlockListStart = 15;
// The line of Memo1 on which a shipped block stands at the start.
inline int BlockLine(const std::string& block)
{
    const auto at = std::find(ShippedBlocks.begin(), ShippedBlocks.end(), block);
    if (at == ShippedBlocks.end())
        throw std::invalid_argument("no shipped block " + block);
    return BlockListStart + int(at - ShippedBlocks.begin());
}
// The pick when no block is picked.
inline const std::string NoBlock = "   ";

// The results panel with its lines 2 to 4, where the counts stand.
inline std::vector<std::string> ResultsPanel(const std::vector<std::string>& resultLines)
{
    std::vector<std::string> panel { "Results so far:", "" };
    panel.insert(panel.end(), resultLines.begin(), resultLines.end());
    panel.push_back(" ");
    return panel;
}

// Lines 2 to 4 of the results panel as the layout fills them, before the first score.
inline const std::vector<std::string> LayoutResultLines { "0 Valid words", "0 Unrecognized words",
                                                          "6 Partial words" };
inline const std::vector<std::string> LayoutResults = ResultsPanel(LayoutResultLines);

// Lines 2 to 4 of the results panel as scoring writes them.
inline std::vector<std::string> ResultLines(int valid, int invalid, int partial)
{
    return { std::to_string(valid) + " valid words", std::to_string(invalid) + " invalid words",
             std::to_string(partial) + " partial words" };
}

// Lines 2 to 4 of the results panel for board, counted apart from the rules' own code: a row
// with a cell that holds no capital letter is partial; a full row is valid where it spells its
// answer word (each answer ends in its row's ending, so no other row can hold it), else invalid.
inline std::vector<std::string> RecountedResults(const BoardText& board)
{
    int valid = 0;
    int invalid = 0;
    int partial = 0;
    for (std::size_t row = 0; row < board.size(); ++row) {
        const std::string& text = board[row];
        if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            ++partial;
        else if (text == SolvedBoard[row])
            ++valid;
        else
            ++invalid;
    }
    return ResultLines(valid, invalid, partial);
}

// board with its row replaced by text.
inline BoardText WithRow(BoardText board, int row, const std::string& text)
{
    board[static_cast<std::size_t>(row)] = text;
    return board;
}

} // namespace testing
