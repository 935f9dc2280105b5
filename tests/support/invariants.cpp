// The puzzle's invariants over the real window, checked after any step of play.
#include "invariants.h"

#include "components/ansistring.h"

#include <algorithm>

namespace testing {

namespace {

    // The checks read the live window through GameWindow and compare it with the puzzle's fixed
    // facts or with a recount of its board. Each returns a description at the first mismatch it
    // meets, so later faults in the same window go unreported until that one is gone. Cell and
    // line texts stay byte strings throughout, and Quoted turns them into UTF-8 only for a
    // message.
    bool IsUpper(char c)
    {
        return c >= 'A' && c <= 'Z';
    }

} // namespace

std::string Quoted(const std::string& text)
{
    return '"' + components::FromAnsi(text).toStdString() + '"';
}

bool Solved(GameWindow& game)
{
    return game.Board() == SolvedBoard;
}

// Reads the board out of the window and hands it to the overload in puzzle.h, which counts without
// the rules' own code.
std::vector<std::string> RecountedResults(GameWindow& game)
{
    return RecountedResults(game.Board());
}

std::string CheckCellsAndEndings(GameWindow& game)
{
    const components::TStringGrid& grid = *game.Form().StringGrid1;
    for (int row = 0; row < rules::BoardRows; ++row) {
        for (int col = 0; col < rules::BoardCols; ++col) {
            const std::string cell = grid.Cells(col, row);
            // Checked for the whole row before its text is cut by position below: an empty or
            // two-character cell would shift every later column of the joined row.
            if (cell.size() != 1)
                return "cell (" + std::to_string(col) + ", " + std::to_string(row) + ") holds "
                    + Quoted(cell);
        }
        const std::string ending = game.BoardRow(row).substr(rules::SlotCols);
        if (ending != StartingBoard[static_cast<std::size_t>(row)].substr(rules::SlotCols))
            return "row " + std::to_string(row) + " ends in " + Quoted(ending);
    }
    return {};
}

std::string CheckBlocksWhole(GameWindow& game)
{
    std::vector<std::string> found;
    for (int row = 0; row < rules::BoardRows; ++row) {
        const std::string text = game.BoardRow(row);
        for (const std::size_t first : { std::size_t { 0 }, std::size_t { 3 } }) {
            const std::string slot = text.substr(first, 3);
            // An empty slot adds nothing to found; a half-filled one such as "AF " is not NoBlock
            // and fails the capitals test next.
            if (slot == NoBlock)
                continue;
            if (!std::all_of(slot.begin(), slot.end(), IsUpper))
                return "row " + std::to_string(row) + " has the slot " + Quoted(slot);
            found.push_back(slot);
        }
    }
    const std::vector<std::string> list = game.BlockList();
    // Equal neighbours pass here; a duplicate is caught by the comparison with ShippedBlocks.
    if (!std::is_sorted(list.begin(), list.end()))
        return "the block list is out of order";
    found.insert(found.end(), list.begin(), list.end());
    std::sort(found.begin(), found.end());
    // ShippedBlocks is already in order, so sorting found is enough to line the two up. The
    // four-iterator form also compares lengths: a block both in a slot and in the list makes 13
    // entries against 12 and fails.
    if (!std::equal(found.begin(), found.end(), ShippedBlocks.begin(), ShippedBlocks.end())) {
        std::string all;
        for (const std::string& block : found)
            all += ' ' + Quoted(block);
        return "the board and the block list hold" + all;
    }
    const std::string& pick = game.Form().CurrentPick();
    if (pick != NoBlock && std::find(list.begin(), list.end(), pick) == list.end())
        return "the pick " + Quoted(pick) + " is not in the block list";
    return {};
}

std::string CheckResultsPanel(GameWindow& game)
{
    const std::vector<std::string> lines = game.Memo2Lines();
    std::vector<std::string> expected = LayoutResults;
    const std::vector<std::string> results = RecountedResults(game);
    // Until the first scoring the panel shows the layout's wording, which is a count of the
    // board as setup leaves it.
    const bool layoutWording
        = lines == LayoutResults && results == ResultLines(0, 0, rules::BoardRows);
    if (!layoutWording)
        std::copy(results.begin(), results.end(), expected.begin() + 2);
    if (lines != expected) {
        std::string all;
        for (const std::string& line : lines)
            all += ' ' + Quoted(line);
        return "the results panel reads" + all + " where a recount gives " + Quoted(results[0])
            + ", " + Quoted(results[1]) + ", " + Quoted(results[2]);
    }
    return {};
}

std::string CheckResultLinesPresent(GameWindow& game)
{
    const std::vector<std::string> lines = game.Memo2Lines();
    const std::vector<std::string> results = RecountedResults(game);
    for (std::size_t i = 2; i < std::min<std::size_t>(lines.size(), 5); ++i) {
        if (lines[i] != results[i - 2])
            return "results line " + std::to_string(i) + " reads " + Quoted(lines[i])
                + " where a recount gives " + Quoted(results[i - 2]);
    }
    return {};
}

} // namespace testing
