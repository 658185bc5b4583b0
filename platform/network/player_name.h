#pragma once

#include <QString>

namespace zabblo::network {

// Cleans a player or session name for the wire and the player list: control characters and
// line breaks are removed, spaces at both ends trimmed, and the name is cut to kMaxNameChars
// characters (never inside a surrogate pair).
QString CleanName(const QString& name);

} // namespace zabblo::network
