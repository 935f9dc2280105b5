// Opening a web page with whatever the desktop uses for web addresses.
#pragma once

#include <string>

namespace components {

// Only http and https addresses are handed on. Returns whether a program took the page;
// when none does, nothing is shown.
bool OpenWebPage(const std::string& address);

} // namespace components
