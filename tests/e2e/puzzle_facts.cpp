// Tells the end-to-end tests, in JSON, the puzzle's facts that the C++ tests compare against,
// and recounts a board as the C++ tests do, so that the Python keeps no copy of either.
//
//   quillaby_puzzle_facts                    the blocks and where they start, the boards and
//                                            the layout's results
//   quillaby_puzzle_facts results V I P      the result lines for those counts
//   quillaby_puzzle_facts recount ROW0..ROW5 the result lines for a board of six 9-byte rows
#include "puzzle.h"
#include "rules/board.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char* const Usage = "usage: quillaby_puzzle_facts [results VALID INVALID PARTIAL | recount "
                          "ROW0 ROW1 ROW2 ROW3 ROW4 ROW5]\n";

// A JSON array of 8-bit texts, each byte read as a Latin-1 character, as the program's cells
// and lines hold them.
template <class Strings> std::string Array(const Strings& strings)
{
    QJsonArray array;
    for (const std::string& text : strings)
        array.append(QString::fromLatin1(text.data(), qsizetype(text.size())));
    return QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

std::optional<int> Count(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cout << "{\"blocks\": " << Array(testing::ShippedBlocks)
                  << ", \"starting_board\": " << Array(testing::StartingBoard)
                  << ", \"solved_board\": " << Array(testing::SolvedBoard)
                  << ", \"layout_results\": " << Array(testing::LayoutResults)
                  << ", \"block_list_start\": " << testing::BlockListStart << "}\n";
        return 0;
    }
    if (args[0] == "results" && args.size() == 4) {
        const std::optional<int> valid = Count(args[1]);
        const std::optional<int> invalid = Count(args[2]);
        const std::optional<int> partial = Count(args[3]);
        if (valid && invalid && partial) {
            std::cout << Array(testing::ResultLines(*valid, *invalid, *partial)) << '\n';
            return 0;
        }
    }
    if (args[0] == "recount" && args.size() == 1 + static_cast<std::size_t>(rules::BoardRows)) {
        const std::vector<std::string> rows(args.begin() + 1, args.end());
        bool whole = true;
        for (const std::string& row : rows)
            whole = whole && row.size() == static_cast<std::size_t>(rules::BoardCols);
        if (whole) {
            testing::BoardText board;
            std::copy(rows.begin(), rows.end(), board.begin());
            std::cout << Array(testing::RecountedResults(board)) << '\n';
            return 0;
        }
        std::cerr << "quillaby_puzzle_facts: each row must be " << rules::BoardCols
                  << " bytes, one a cell\n";
        return 2;
    }
    std::cerr << Usage;
    return 2;
}
