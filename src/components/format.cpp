// Formatting of a message pattern with one integer argument.
#include "format.h"

namespace components {

// Builds the result in one pass from left to right, so inserted text is never scanned again.
std::string Format(std::string_view pattern, int value)
{
    std::string result;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            result += pattern[i];
            continue;
        }
        // A lone '%' at the end yields '\0', which matches no directive and throws.
        const char directive = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (directive == 'd')
            result += std::to_string(value);
        else if (directive == '%')
            result += '%';
        else
            throw EConvertError("Format '" + std::string(pattern)
                                + "' invalid or incompatible with argument");
        // Steps over the directive's second character: "%%d" gives "%d", not '%' and the value.
        ++i;
    }
    return result;
}

} // namespace components
