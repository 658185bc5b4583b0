/*
 * Finds sessions by sending a UDP query to broadcast or given addresses and collecting the answers
 * on the same socket. Start clears the list, binds to a free IPv4 port once, and sends the first
 * round at once; then a timer resends every 500 ms until Stop. Each valid answer is cleaned and
 * merged into sessions_, keyed by the sender address and the TCP port. sessionFound fires only for
 * a new entry or a changed one.
 */
#include "platform/network/session_finder.h"

#include "platform/network/discovery_format.h"
#include "platform/network/player_name.h"
#include "platform/network/wire_format.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

namespace zabblo::network {
namespace {

constexpr int kQueryRepeatMs = 500;

// Address and port are left out because they are the key used to find the entry.
bool SameAnswer(const FoundSession& a, const FoundSession& b) {
    return a.sessionName == b.sessionName && a.players == b.players && a.full == b.full &&
           a.maxPlayers == b.maxPlayers;
}

} // namespace

SessionFinder::SessionFinder(const QString& identifier, QObject* parent)
    : QObject(parent), identifier_(identifier), socket_(new QUdpSocket(this)) {
    repeat_.setInterval(kQueryRepeatMs);
    connect(&repeat_, &QTimer::timeout, this, [this] { SendQueries(); });
    connect(socket_, &QUdpSocket::readyRead, this, [this] { ReadAnswers(); });
}

QList<QHostAddress> SessionFinder::BroadcastTargets() {
    QList<QHostAddress> targets{QHostAddress::Broadcast};
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!(interface.flags() & QNetworkInterface::IsUp)) {
            continue;
        }
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            const int prefix = entry.prefixLength();
            // Only networks with a prefix from 1 to 30 have a distinct broadcast address; /31 and
            // /32 are skipped.
            if (ip.protocol() != QAbstractSocket::IPv4Protocol || prefix < 1 || prefix > 30) {
                continue;
            }
            const quint32 hostBits = 0xFFFFFFFFu >> prefix;
            const QHostAddress broadcast(ip.toIPv4Address() | hostBits);
            if (!targets.contains(broadcast)) {
                targets.append(broadcast);
            }
        }
    }
    return targets;
}

bool SessionFinder::Start(quint16 discoveryPort, const QList<QHostAddress>& targets) {
    Stop();
    sessions_.clear();
    port_ = discoveryPort;
    targets_ = targets.isEmpty() ? BroadcastTargets() : targets;
    // The socket stays bound across restarts, so a second Start keeps the same local port.
    if (socket_->state() != QAbstractSocket::BoundState &&
        !socket_->bind(QHostAddress::AnyIPv4, 0)) {
        return false;
    }
    // Start fails only when no target accepted the query.
    if (!SendQueries()) {
        return false;
    }
    repeat_.start();
    return true;
}

void SessionFinder::Stop() {
    repeat_.stop();
}

bool SessionFinder::SendQueries() {
    const std::string query =
        EncodeDiscoveryQuery({kProtocolVersion, identifier_.toUtf8().toStdString()});
    bool sent = false;
    for (const QHostAddress& target : targets_) {
        // A network without a route simply refuses; the other targets still count.
        if (socket_->writeDatagram(query.data(), static_cast<qint64>(query.size()), target,
                                   port_) >= 0) {
            sent = true;
        }
    }
    return sent;
}

void SessionFinder::ReadAnswers() {
    const std::string ourIdentifier = identifier_.toUtf8().toStdString();
    while (socket_->hasPendingDatagrams()) {
        const qint64 size = socket_->pendingDatagramSize();
        // A datagram that is too large or has an unknown size is read with no buffer to discard
        // it, so the loop can move on to the next.
        if (size < 0 || size > static_cast<qint64>(kMaxDatagram)) {
            socket_->readDatagram(nullptr, 0);
            continue;
        }
        const QNetworkDatagram datagram = socket_->receiveDatagram(size);
        const QByteArray bytes = datagram.data();
        const auto answer =
            DecodeDiscoveryAnswer(std::string_view(bytes.constData(), bytes.size()));
        // Answers from another application or protocol version, or with no TCP port, are ignored.
        if (!answer || answer->identifier != ourIdentifier || answer->version != kProtocolVersion ||
            answer->tcpPort == 0) {
            continue;
        }
        FoundSession found;
        found.address = datagram.senderAddress();
        found.port = answer->tcpPort;
        found.sessionName = CleanName(QString::fromStdString(answer->sessionName));
        for (const auto& name : answer->players) {
            found.players.append(CleanName(QString::fromStdString(name)));
        }
        found.full = answer->full;
        found.maxPlayers = answer->maxPlayers;

        auto known = std::find_if(sessions_.begin(), sessions_.end(), [&](const auto& s) {
            // Tolerant comparison treats an IPv4-mapped IPv6 sender as equal to the plain IPv4
            // address.
            return s.address.isEqual(found.address, QHostAddress::TolerantConversion) &&
                   s.port == found.port;
        });
        if (known == sessions_.end()) {
            sessions_.append(found);
        } else if (!SameAnswer(*known, found)) {
            *known = found;
        } else {
            // An identical repeat answer emits nothing.
            continue;
        }
        emit sessionFound(found);
    }
}

} // namespace zabblo::network
