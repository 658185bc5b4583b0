#pragma once

// Helpers of the component tests: waiting on the event loop, logging a component's events,
// and raw sockets that play a misbehaving peer.

#include "platform/network/dxplay.h"
#include "platform/network/wire_format.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

using namespace zabblo;

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace nettest {

// Processes events until done() holds; false when timeoutMs passed first. Wakes on events
// (and on a short timer, so that a condition on the clock is seen too), never sleeps.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    const QDeadlineTimer deadline(timeoutMs);
    QTimer wake;
    wake.start(20);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Runs the event loop for a while; for the tests that check that nothing happens.
inline void RunEventsFor(int ms) {
    WaitUntil([] { return false; }, ms);
}

// Handles what is already queued, without waiting for anything new.
inline void Drain() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

// Records a component's events as short texts: "add:Name", "delete:Name", "lost",
// "msg:Name:text".
struct EventLog {
    QStringList entries;

    void Attach(TDXPlay& play) {
        play.OnAddPlayer = [this](const NetPlayer& p) { entries << "add:" + p.name; };
        play.OnDeletePlayer = [this](const NetPlayer& p) { entries << "delete:" + p.name; };
        play.OnSessionLost = [this] { entries << QStringLiteral("lost"); };
        play.OnMessage = [this](const NetPlayer& from, const void* data, int size) {
            entries << "msg:" + from.name + ":" +
                           QString::fromLatin1(static_cast<const char*>(data), size);
        };
    }
    bool Has(const QString& entry) const { return entries.contains(entry); }
};

inline void Send(TDXPlay& play, const std::string& text, quint32 to = 0) {
    play.SendMessage(to, text.data(), static_cast<int>(text.size()));
}

inline std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// A raw connection that writes whatever bytes a test gives it and reads frames back.
class RawPeer {
public:
    explicit RawPeer(quint16 port) {
        socket_.connectToHost(QHostAddress::LocalHost, port);
        connected_ = socket_.waitForConnected(5000);
    }
    bool Connected() const { return connected_; }
    void Write(const std::string& bytes) {
        socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
        socket_.flush();
    }
    void Write(const network::Frame& frame) { Write(network::EncodeFrame(frame)); }
    // Waits for the next frame; nothing when the connection closes or time runs out.
    std::optional<network::Frame> NextFrame(int timeoutMs = 5000) {
        std::string body;
        WaitUntil(
            [&] {
                const QByteArray bytes = socket_.readAll();
                reader_.Append(std::string_view(bytes.constData(), bytes.size()));
                return reader_.Next(body) != network::FrameReader::Status::NeedMore ||
                       socket_.state() != QAbstractSocket::ConnectedState;
            },
            timeoutMs);
        if (body.empty()) {
            return std::nullopt;
        }
        return network::DecodeFrame(body);
    }
    bool WaitClosed(int timeoutMs = 5000) {
        return WaitUntil(
            [&] {
                socket_.readAll();
                return socket_.state() == QAbstractSocket::UnconnectedState;
            },
            timeoutMs);
    }
    QTcpSocket& Socket() { return socket_; }

private:
    QTcpSocket socket_;
    network::FrameReader reader_;
    bool connected_ = false;
};

// A stand-in host that accepts one connection and lets the test decide what it says.
class FakeHost {
public:
    FakeHost() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            connection_.reset(server_.nextPendingConnection());
            if (onConnection) {
                onConnection(*connection_);
            }
        });
    }
    quint16 Port() const { return server_.serverPort(); }
    std::function<void(QTcpSocket&)> onConnection;
    QTcpSocket* Connection() { return connection_.get(); }

    static void Write(QTcpSocket& socket, const network::Frame& frame) {
        const std::string bytes = network::EncodeFrame(frame);
        socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
        socket.flush();
    }

private:
    QTcpServer server_;
    std::unique_ptr<QTcpSocket> connection_;
};

// A TCP port that nothing listens on at the moment.
inline quint16 UnusedTcpPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace nettest
