#pragma once

#include <cstdint>

namespace zabblo {

// Who moves a paddle.
enum TControllerKind : std::uint8_t { ckComputer = 0, ckLocal = 1, ckRemote = 2 };

} // namespace zabblo
