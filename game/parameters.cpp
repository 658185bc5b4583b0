/*
 * Tells whether the first command-line parameter asks for full screen by upper-casing a copy of it
 * byte by byte and comparing.
 */
#include "game/parameters.h"

#include <algorithm>
#include <cctype>

namespace zabblo {

bool IsFullScreenParameter(const std::vector<std::string>& parameters) {
    if (parameters.empty()) {
        return false;
    }
    std::string first = parameters.front();
    std::transform(first.begin(), first.end(), first.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return first == "FULLSCREEN";
}

} // namespace zabblo
