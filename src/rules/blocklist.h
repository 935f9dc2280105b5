// The block list's order, apart from the memo whose lines hold it.
#pragma once

#include "components/stringlist.h"

#include <string>

namespace rules {

// Line index of lines, or "" outside its lines, whatever kind of list lines is.
std::string LineOrEmpty(const components::TStrings& lines, int index);

// The line in front of which block goes back into the block list that starts at line first:
// the first line from first on that block is not greater than in ordinal order, or the line
// past the last when there is none. For each line in turn it reads the line (past the last,
// "", which every block but "" is greater than), compares, and then reads the line count
// afresh.
int OrderedPlace(const std::string& block, const components::TStrings& lines, int first);

} // namespace rules
