#pragma once

#include <QString>

namespace zabblo {

// What the connection dialog asks for: create a new game, or join one.
struct NetOpenRequest {
    enum class Mode { Create, Join };

    Mode mode = Mode::Create;
    QString sessionName; // create only
    QString playerName;
    // Join only: the host's name or address; empty searches the local network by broadcast
    // and joins the first open session found.
    QString address;
    // Create: the TCP port to listen on (0 = any free port). Join: the host's TCP port.
    quint16 port = 6584;

    static NetOpenRequest Create(const QString& sessionName, const QString& playerName,
                                 quint16 port) {
        return {Mode::Create, sessionName, playerName, {}, port};
    }
    static NetOpenRequest Join(const QString& address, quint16 port, const QString& playerName) {
        return {Mode::Join, {}, playerName, address, port};
    }
    bool operator==(const NetOpenRequest&) const = default;
};

} // namespace zabblo
