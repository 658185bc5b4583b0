#pragma once

#include <optional>
#include <string>

namespace zabblo {

// What the program prints and exits with for "--help" or "--version" as the first
// parameter; nothing for any other parameter, which the game reads itself.
std::optional<std::string> InformationRequest(int argc, const char* const* argv);

} // namespace zabblo
