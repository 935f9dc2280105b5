// Formatting of a message pattern with one integer argument.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace components {

class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Each "%d" becomes value in decimal and "%%" a single '%'; any other directive throws
// EConvertError. The pattern is never handed to printf.
std::string Format(std::string_view pattern, int value);

} // namespace components
