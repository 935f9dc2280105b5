// The word finder's search: the first pair of free blocks that completes a row's word.
#pragma once

#include "components/stringlist.h"

#include <optional>
#include <string>

namespace rules {

struct CompletingPair {
    int outer; // entry of the blocks list that goes into the left slot
    int inner; // entry that goes into the middle slot
    int row; // row whose ending the pair completes
    std::string word;
};

// Tries outer and inner blocks from the last entry down, never a block with itself, and
// for each pair the rows in order whose row string begins with a space (an empty left slot).
// The candidate is outer + inner + characters 7 to 9 of the row string; the first that words
// finds wins.
std::optional<CompletingPair> FindCompletingPair(const components::TStringList& blocks,
                                                 const components::TStringList& rowStrings,
                                                 const components::TStringList& words);

} // namespace rules
