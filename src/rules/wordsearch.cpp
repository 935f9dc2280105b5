// The word finder's search: the first pair of free blocks that completes a row's word.
#include "wordsearch.h"

#include <vector>

namespace rules {

std::optional<CompletingPair> FindCompletingPair(const components::TStringList& blocks,
                                                 const components::TStringList& rowStrings,
                                                 const components::TStringList& words)
{
    // Read each entry once: the loops below try every pair against every row.
    std::vector<std::string> block;
    for (int i = 0; i < blocks.Count(); ++i)
        block.push_back(blocks.Strings(i));
    struct Row {
        std::string::size_type length;
        bool eligible; // the left slot is empty
        std::string ending;
    };
    std::vector<Row> rows;
    for (int r = 0; r < rowStrings.Count(); ++r) {
        const std::string rowString = rowStrings.Strings(r);
        const bool eligible = !rowString.empty() && rowString.front() == ' ';
        rows.push_back({ rowString.size(), eligible, eligible ? rowString.substr(6, 3) : "" });
    }

    const int n = static_cast<int>(block.size());
    for (int i = n - 1; i >= 0; --i) {
        for (int j = n - 1; j >= 0; --j) {
            if (j == i)
                continue;
            const std::string pair
                = block[static_cast<std::size_t>(i)] + block[static_cast<std::size_t>(j)];
            for (std::size_t r = 0; r < rows.size(); ++r) {
                if (!rows[r].eligible)
                    continue;
                std::string candidate = pair + rows[r].ending;
                // A locale's collation can find a word in a string of another length (it passes
                // over a typed soft hyphen); only a candidate that fills the row can go in it.
                if (candidate.size() != rows[r].length)
                    continue;
                if (words.Find(candidate))
                    return CompletingPair { i, j, static_cast<int>(r), std::move(candidate) };
            }
        }
    }
    return std::nullopt;
}

} // namespace rules
