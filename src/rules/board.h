// The board's rules that need no widget: its size, the slot of a column and a row's class.
#pragma once

#include "components/stringlist.h"

#include <string>

namespace rules {

constexpr int BoardRows = 6;
constexpr int BoardCols = 9;
// Columns from 0 to SlotCols - 1 hold the two slots that take blocks, the rest the ending.
constexpr int SlotCols = 6;

constexpr bool IsSlotColumn(int col)
{
    return col < SlotCols;
}

// The first column of the slot that a slot column belongs to: 0 or 3.
constexpr int SlotStart(int col)
{
    return col / 3 * 3;
}

// A cell is filled when its first character is one of the capital letters A to Z.
bool IsFilledCell(const std::string& cell);

enum class RowClass { Valid, Invalid, Partial };

// The class of a row whose cell in column col is cellAt(col). The cells are read from column 0
// on, and the row is partial at the first one that is not filled, the cells after it unread. A
// full row is valid when words (null before setup) holds its row string, and invalid if not.
template <class CellAt>
RowClass ClassOfRow(const CellAt& cellAt, const components::TStringList* words)
{
    std::string rowString;
    for (int col = 0; col < BoardCols; ++col) {
        const std::string cell = cellAt(col);
        if (!IsFilledCell(cell))
            return RowClass::Partial;
        rowString += cell;
    }
    return words && words->Find(rowString) ? RowClass::Valid : RowClass::Invalid;
}

} // namespace rules
