#pragma once

// Searches for open sessions of one application: sends a query to the configuration's UDP port
// (by broadcast on every IPv4 network of this machine, or to given addresses) every half
// second while it runs, and collects the answers.

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

class QUdpSocket;

namespace zabblo::network {

struct FoundSession {
    QHostAddress address;
    quint16 port = 0; // the host's TCP port
    QString sessionName;
    QStringList players;
    bool full = false;
    int maxPlayers = 0;
};

class SessionFinder : public QObject {
    Q_OBJECT
public:
    explicit SessionFinder(const QString& identifier, QObject* parent = nullptr);

    // Starts (or restarts) a search; without targets the query goes out by broadcast.
    // False when no query could be sent.
    bool Start(quint16 discoveryPort, const QList<QHostAddress>& targets = {});
    void Stop();
    bool Running() const { return repeat_.isActive(); }
    const QList<FoundSession>& Sessions() const { return sessions_; }

    // The limited broadcast address and the broadcast address of every IPv4 network of this
    // machine that is up, loopback included, so that hosts on this machine are found too.
    static QList<QHostAddress> BroadcastTargets();

signals:
    // A session answered for the first time, or its answer changed.
    void sessionFound(const network::FoundSession& session);

private:
    bool SendQueries();
    void ReadAnswers();

    QString identifier_;
    QUdpSocket* socket_;
    QTimer repeat_;
    quint16 port_ = 0;
    QList<QHostAddress> targets_;
    QList<FoundSession> sessions_;
};

} // namespace zabblo::network
