#pragma once

#include "net/network_component.h"

namespace zabblo {

class TDXPlay;

// The network-game component as the network match sees it. Player names are
// shown in the play area's 8-bit font, so they are handed over as Latin-1.
class DXPlayComponent : public NetworkComponent {
public:
    explicit DXPlayComponent(TDXPlay& play) : play_(play) {}

    void Open() override;
    bool IsHost() const override;
    int PlayerCount() const override;
    std::string PlayerName(int index) const override;
    std::string LocalPlayerName() const override;
    void ClearPlayers() override;
    int MaxPlayers() const override;
    void Send(const std::string& block) override;

private:
    TDXPlay& play_;
};

} // namespace zabblo
