#pragma once

#include <string>

namespace zabblo {

// Deletes folder with everything beneath it, ignoring whatever cannot be deleted. Links are
// deleted themselves, never followed. A file that its owner may not write is read-only and
// stays, and so do the folders above it. An empty path deletes nothing.
void DeleteTree(const std::string& folder);

} // namespace zabblo
