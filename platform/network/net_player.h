#pragma once

#include <QString>

namespace zabblo {

// One entry of the component's player list.
struct NetPlayer {
    quint32 id = 0;
    QString name;
};

} // namespace zabblo
