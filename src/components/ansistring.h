// 8-bit character strings as the game sees them, and their crossing into Qt's text.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace components {

// One byte per character. Text from a widget arrives as Latin-1: a character that Latin-1
// cannot hold (the euro sign, an emoji) becomes a single '?'.
std::string ToAnsi(QStringView text);
QString FromAnsi(std::string_view text);

// Byte-wise order, bytes taken as unsigned; a string that begins another comes first.
// Letter case is not folded, so "YST" < "bonus".
int OrdinalCompare(std::string_view a, std::string_view b);

// True for the 26 capital letters 'A'..'Z' only.
constexpr bool IsUpperAsciiLetter(char c)
{
    return static_cast<unsigned char>(static_cast<unsigned char>(c) - 'A') < 26;
}

} // namespace components
