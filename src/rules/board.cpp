// The board's rules that need no widget: its size, the slot of a column and a row's class.
#include "board.h"

#include "components/ansistring.h"

namespace rules {

bool IsFilledCell(const std::string& cell)
{
    return !cell.empty() && components::IsUpperAsciiLetter(cell.front());
}

} // namespace rules
