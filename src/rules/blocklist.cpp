// The block list's order, apart from the memo whose lines hold it.
#include "blocklist.h"

#include "components/ansistring.h"

namespace rules {

std::string LineOrEmpty(const components::TStrings& lines, int index)
{
    return index >= 0 && index < lines.Count() ? lines.Strings(index) : std::string();
}

int OrderedPlace(const std::string& block, const components::TStrings& lines, int first)
{
    int i = first;
    while (components::OrdinalCompare(block, LineOrEmpty(lines, i)) > 0 && i < lines.Count())
        ++i;
    return i;
}

} // namespace rules
