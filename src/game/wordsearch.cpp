// The word finder's search: the first pair of free blocks that completes a row's word.
#include "wordsearch.h"

std::optional<CompletingPair> FindCompletingPair(const components::TStringList& blocks,
                                                 const components::TStringList& rowStrings,
                                                 const components::TStringList& words)
{
    const int n = blocks.Count();
    for (int i = n - 1; i >= 0; --i) {
        for (int j = n - 1; j >= 0; --j) {
            if (j == i)
                continue;
            for (int r = 0; r < rowStrings.Count(); ++r) {
                const std::string rowString = rowStrings.Strings(r);
                if (rowString.empty() || rowString.front() != ' ')
                    continue;
                std::string candidate
                    = blocks.Strings(i) + blocks.Strings(j) + rowString.substr(6, 3);
                // A locale's collation can find a word in a string of another length (it passes
                // over a typed soft hyphen); only a candidate that fills the row can go in it.
                if (candidate.size() != rowString.size())
                    continue;
                if (words.Find(candidate))
                    return CompletingPair { i, j, r, std::move(candidate) };
            }
        }
    }
    return std::nullopt;
}
