#pragma once

#include <cstdint>

namespace zabblo {

// Starts SDL subsystems on first use. SDL runs without its video subsystem and
// without its signal handlers, which would otherwise swallow SIGINT and SIGTERM.
// Returns false when the subsystem cannot start (no device of that kind).
bool StartSdlSubsystem(std::uint32_t flags);
void StopSdlSubsystem(std::uint32_t flags);

} // namespace zabblo
