#pragma once

#include "platform/network/net_player.h"

#include <QByteArray>

namespace zabblo::network {

// What a session reports to the component, as it happens on the wire. The component queues
// these and hands them to the game one at a time.
class SessionEvents {
public:
    virtual ~SessionEvents() = default;
    virtual void PlayerJoined(const NetPlayer& player) = 0;
    virtual void PlayerLeft(quint32 id) = 0;
    virtual void MessageArrived(quint32 from, const QByteArray& data) = 0;
    // The host left the game and said so.
    virtual void HostLeft(quint32 hostId) = 0;
    // The connection to the host broke or fell silent.
    virtual void SessionLost() = 0;
};

} // namespace zabblo::network
