/*
 * Listens on a shared UDP port and answers each query from its own application and protocol
 * version. The reply is the answer that describe builds at that moment, sent back to the query's
 * sender address and port. Queries are handled only while Bind has left the socket bound.
 */
#include "platform/network/discovery_responder.h"

#include "platform/network/wire_format.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace zabblo::network {

DiscoveryResponder::DiscoveryResponder(const QString& identifier, QObject* parent)
    : QObject(parent), identifier_(identifier), socket_(new QUdpSocket(this)) {
    connect(socket_, &QUdpSocket::readyRead, this, [this] { ReadQueries(); });
}

bool DiscoveryResponder::Bind(quint16 port) {
    // ShareAddress with ReuseAddressHint lets several responders on one machine bind the same
    // port.
    return socket_->bind(QHostAddress::AnyIPv4, port,
                         QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
}

void DiscoveryResponder::Close() {
    socket_->close();
}

quint16 DiscoveryResponder::Port() const {
    return socket_->state() == QAbstractSocket::BoundState ? socket_->localPort() : 0;
}

void DiscoveryResponder::ReadQueries() {
    // Converted to UTF-8 once per batch so it can be compared with the decoded identifier bytes.
    const std::string ourIdentifier = identifier_.toUtf8().toStdString();
    while (socket_->hasPendingDatagrams()) {
        const qint64 size = socket_->pendingDatagramSize();
        // An oversized datagram, or one of unknown size, is read into no buffer so it leaves the
        // queue. Without that read, hasPendingDatagrams would stay true and the loop would never
        // advance.
        if (size < 0 || size > static_cast<qint64>(kMaxDatagram)) {
            socket_->readDatagram(nullptr, 0); // drops it
            continue;
        }
        const QNetworkDatagram datagram = socket_->receiveDatagram(size);
        const QByteArray bytes = datagram.data();
        const auto query = DecodeDiscoveryQuery(std::string_view(bytes.constData(), bytes.size()));
        // No reply is sent when describe is unset or the sender gave no usable port.
        if (!query || query->identifier != ourIdentifier || query->version != kProtocolVersion ||
            !describe || datagram.senderPort() <= 0) {
            continue;
        }
        const std::string answer = EncodeDiscoveryAnswer(describe());
        socket_->writeDatagram(answer.data(), static_cast<qint64>(answer.size()),
                               datagram.senderAddress(),
                               static_cast<quint16>(datagram.senderPort()));
    }
}

} // namespace zabblo::network
