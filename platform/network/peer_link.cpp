#include "platform/network/peer_link.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace zabblo::network {
namespace {

// Output that a peer leaves unread beyond this means it no longer takes part.
constexpr qint64 kMaxUnsentBytes = 1 << 20;
// How long a closing connection may take to hand over its last bytes.
constexpr int kCloseGraceMs = 2000;

} // namespace

qint64 MonotonicMs() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

PeerLink::PeerLink(QTcpSocket* socket, QObject* parent)
    : QObject(parent), socket_(socket), opened_(MonotonicMs()), lastReceived_(opened_),
      lastSent_(opened_) {
    socket_->setParent(this);
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Qt reads ahead only this much, so a flood is bounded before the frame reader sees it.
    socket_->setReadBufferSize(64 * 1024);
    connect(socket_, &QTcpSocket::readyRead, this, [this] { ReadAvailable(); });
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        ReadAvailable();
        Lose(LinkLoss::Closed, QStringLiteral("the connection was closed"));
    });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        ReadAvailable();
        Lose(error == QAbstractSocket::RemoteHostClosedError ? LinkLoss::Closed : LinkLoss::Failed,
             socket_->errorString());
    });
}

PeerLink::~PeerLink() = default;

QString PeerLink::PeerAddress() const {
    return socket_->peerAddress().toString();
}

void PeerLink::Send(const Frame& frame) {
    if (closed_) {
        return;
    }
    const std::string bytes = EncodeFrame(frame);
    socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Hand the bytes to the system now rather than on the next turn of the event loop.
    socket_->flush();
    lastSent_ = MonotonicMs();
    if (socket_->bytesToWrite() > kMaxUnsentBytes) {
        Lose(LinkLoss::Failed, QStringLiteral("the peer stopped reading"));
    }
}

void PeerLink::Close(bool sayGoodbye) {
    if (closed_) {
        return;
    }
    if (sayGoodbye) {
        Send(GoodbyeFrame{});
    }
    closed_ = true;
    onFrame = nullptr;
    onLost = nullptr;
    socket_->flush();
    // Unread input would make the system reset the connection instead of closing it, and a
    // reset may destroy the goodbye before the peer reads it.
    socket_->readAll();
    disconnect(socket_, nullptr, this, nullptr);
    connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    QTimer::singleShot(kCloseGraceMs, this, &QObject::deleteLater);
    socket_->disconnectFromHost();
    if (socket_->state() == QAbstractSocket::UnconnectedState) {
        deleteLater();
    }
}

void PeerLink::ReadAvailable() {
    QPointer<PeerLink> self(this);
    char chunk[4096];
    while (!closed_ && socket_->bytesAvailable() > 0) {
        const qint64 got = socket_->read(chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        lastReceived_ = MonotonicMs();
        reader_.Append(std::string_view(chunk, static_cast<std::size_t>(got)));
        std::string body;
        for (;;) {
            const auto status = reader_.Next(body);
            if (status == FrameReader::Status::NeedMore) {
                break;
            }
            if (status == FrameReader::Status::Broken) {
                Lose(LinkLoss::Garbled, QStringLiteral("the peer sent a frame out of bounds"));
                return;
            }
            const auto frame = DecodeFrame(body);
            if (!frame) {
                Lose(LinkLoss::Garbled, QStringLiteral("the peer sent a malformed frame"));
                return;
            }
            if (onFrame) {
                onFrame(*frame);
            }
            if (!self || closed_) {
                return;
            }
        }
    }
}

void PeerLink::Lose(LinkLoss loss, const QString& detail) {
    if (closed_) {
        return;
    }
    auto report = std::move(onLost);
    closed_ = true;
    onFrame = nullptr;
    onLost = nullptr;
    disconnect(socket_, nullptr, this, nullptr);
    socket_->abort();
    deleteLater();
    if (report) {
        report(loss, detail);
    }
}

} // namespace zabblo::network
