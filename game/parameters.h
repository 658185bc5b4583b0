#pragma once

#include <string>
#include <vector>

namespace zabblo {

// True when the first command-line parameter, compared without regard to case,
// is "FULLSCREEN". Only the first parameter counts, and only the whole of it.
bool IsFullScreenParameter(const std::vector<std::string>& parameters);

} // namespace zabblo
