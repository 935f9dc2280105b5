// Latin-1 conversion at the widget boundary and the ordinal order of byte strings.
#include "ansistring.h"

#include <QList>

namespace components {

std::string ToAnsi(QStringView text)
{
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    // Walk code points, not UTF-16 units, so an emoji (a surrogate pair) gives one '?'.
    for (const uint codePoint : text.toUcs4())
        result += codePoint <= 0xFF ? static_cast<char>(codePoint) : '?';
    return result;
}

QString FromAnsi(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

int OrdinalCompare(std::string_view a, std::string_view b)
{
    // char_traits<char> compares as unsigned char, which is exactly the order wanted here.
    const int result = a.compare(b);
    return (result > 0) - (result < 0);
}

} // namespace components
