// Opening a web page with whatever the desktop uses for web addresses.
#pragma once

#include <string>

class QWidget;

namespace components {

// Only http and https addresses are handed on. Returns whether a program took the page;
// when none does, nothing is shown.
bool OpenWebPage(QWidget* owner, const std::string& address);

} // namespace components
