#pragma once

// One TCP connection between two components: frames in and out, and the clock readings the
// liveness checks need. Owned by a session; deletes itself (later) once closed.

#include "platform/network/frame_reader.h"
#include "platform/network/wire_format.h"

#include <QObject>
#include <QString>
#include <functional>

class QTcpSocket;

namespace zabblo::network {

// Milliseconds on a monotonic clock.
qint64 MonotonicMs();

// How a connection ended without Close.
enum class LinkLoss {
    Closed,  // the peer closed it (or its system did, when its process ended)
    Garbled, // the peer broke the framing rules or sent a malformed frame
    Failed,  // the socket failed or the peer stopped reading
};

class PeerLink : public QObject {
    Q_OBJECT
public:
    // Takes over a connected socket and turns Nagle's delay off.
    explicit PeerLink(QTcpSocket* socket, QObject* parent = nullptr);
    ~PeerLink() override;

    // Each complete frame, in order. The handler may close the link.
    std::function<void(const Frame&)> onFrame;
    // Once, when the connection ends without Close: the peer closed it, it broke the framing
    // rules, it sent too much, or the socket failed. The link is closed already.
    std::function<void(LinkLoss loss, const QString& detail)> onLost;

    void Send(const Frame& frame);
    // Sends the remaining output, optionally a goodbye first, and closes without a report.
    void Close(bool sayGoodbye);
    bool IsClosed() const { return closed_; }

    qint64 MsSinceReceived(qint64 now) const { return now - lastReceived_; }
    qint64 MsSinceSent(qint64 now) const { return now - lastSent_; }
    qint64 MsSinceOpened(qint64 now) const { return now - opened_; }

    QString PeerAddress() const;

    // Session bookkeeping.
    quint32 playerId = 0;
    QString playerName;
    bool admitted = false;

private:
    void ReadAvailable();
    void Lose(LinkLoss loss, const QString& detail);

    QTcpSocket* socket_;
    FrameReader reader_;
    bool closed_ = false;
    qint64 opened_;
    qint64 lastReceived_;
    qint64 lastSent_;
};

} // namespace zabblo::network
