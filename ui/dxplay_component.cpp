/*
 * Forwards each network-component call to the TDXPlay it holds by reference, which must outlive
 * it, converting player names from QString to Latin-1 std::string.
 */
#include "ui/dxplay_component.h"

#include "platform/network/dxplay.h"

namespace zabblo {

void DXPlayComponent::Open() {
    play_.Open();
}

bool DXPlayComponent::IsHost() const {
    return play_.IsHost();
}

int DXPlayComponent::PlayerCount() const {
    return play_.PlayerCount();
}

std::string DXPlayComponent::PlayerName(int index) const {
    // toLatin1 turns characters outside Latin-1 into '?'.
    return play_.Player(index).name.toLatin1().toStdString();
}

std::string DXPlayComponent::LocalPlayerName() const {
    return play_.LocalPlayer().name.toLatin1().toStdString();
}

void DXPlayComponent::ClearPlayers() {
    play_.ClearPlayers();
}

int DXPlayComponent::MaxPlayers() const {
    return play_.MaxPlayers;
}

void DXPlayComponent::Send(const std::string& block) {
    play_.SendMessage(0, block.data(), static_cast<int>(block.size()));
}

} // namespace zabblo
