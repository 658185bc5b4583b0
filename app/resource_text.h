#pragma once

#include <string>

namespace zabblo {

// The kinds of embedded resources the program reads as plain bytes. The payload is the only
// kind, kept under ":/payload/" in the Qt resources.
enum class ResourceType { RawData };

// The whole content of the embedded resource of that name and type, as many bytes as it holds,
// zero bytes included. Names are matched without regard to case. A missing or empty resource
// gives an empty string.
//
// Our resources are named only: a name made of digits is a name like any other, never a numeric
// identifier.
std::string ReadResourceText(const std::string& name, ResourceType type);

} // namespace zabblo
