// Where a block goes back into the block list, as cases shared by the rules' test and the
// window's: the list, the block, its place in the list and the list after it is back.
#pragma once

#include <string>
#include <vector>

namespace testing {

struct ReturnCase {
    const char* name;
    std::vector<std::string> list;
    std::string block;
    int place; // index in list in front of which the block goes
    std::vector<std::string> after;
};

// The block list is kept in ordinal (byte) order: capitals before lower case, bytes above 127
// after both, a shorter block in front of one it begins, nothing trimmed or case-converted.
inline const std::vector<ReturnCase>& ReturnCases()
{
    static const std::vector<std::string> three { "AFT", "BET", "SCO" };
    static const std::vector<ReturnCase> cases {
        { "between two lines", three, "DEM", 2, { "AFT", "BET", "DEM", "SCO" } },
        { "after every line", three, "YST", 3, { "AFT", "BET", "SCO", "YST" } },
        { "before every line", three, "ABC", 0, { "ABC", "AFT", "BET", "SCO" } },
        { "into an empty list", {}, "KEB", 0, { "KEB" } },
        { "in front of an equal line", three, "BET", 1, { "AFT", "BET", "BET", "SCO" } },
        { "a shorter block first", three, "BE", 1, { "AFT", "BE", "BET", "SCO" } },
        { "a beginning comes first",
          { "ARC", "BET" },
          "ARCHENEMY",
          1,
          { "ARC", "ARCHENEMY", "BET" } },
        { "lower case after every capital", three, "aft", 3, { "AFT", "BET", "SCO", "aft" } },
        { "lower case after upper case", { "AFT", "YST" }, "bonus", 2, { "AFT", "YST", "bonus" } },
        { "upper case before lower case", { "AFT", "bonus" }, "YST", 1, { "AFT", "YST", "bonus" } },
        { "a capital before lower case", { "aft", "sco" }, "YST", 0, { "YST", "aft", "sco" } },
        { "bytes above 127 after letters",
          { "AFT", "bonus" },
          "\xC4RG",
          2,
          { "AFT", "bonus", "\xC4RG" } },
        { "neither trimmed nor case-converted", three, " be", 0, { " be", "AFT", "BET", "SCO" } },
    };
    return cases;
}

} // namespace testing
