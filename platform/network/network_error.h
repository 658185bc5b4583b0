#pragma once

#include <stdexcept>

namespace zabblo {

// Raised when opening a network game fails; what() is the text to show the user (UTF-8),
// "Operation aborted" when the connection dialog was cancelled.
class NetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zabblo
