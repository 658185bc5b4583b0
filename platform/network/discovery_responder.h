#pragma once

// Answers session searches on the configuration's UDP port. Several hosts on one machine share
// the port; each answers only queries with its own application identifier and version.

#include "platform/network/discovery_format.h"

#include <QObject>
#include <QString>
#include <functional>

class QUdpSocket;

namespace zabblo::network {

class DiscoveryResponder : public QObject {
    Q_OBJECT
public:
    DiscoveryResponder(const QString& identifier, QObject* parent = nullptr);

    // Describes the session at the moment a query arrives.
    std::function<DiscoveryAnswer()> describe;

    // Binds the port (0 = any free port, for tests); false when it cannot be bound.
    bool Bind(quint16 port);
    void Close();
    // The bound port, 0 when not bound.
    quint16 Port() const;

private:
    void ReadQueries();

    QString identifier_;
    QUdpSocket* socket_;
};

} // namespace zabblo::network
