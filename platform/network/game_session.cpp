/*
 * Drives the liveness turn that host and joiner sessions share: a timer calls the subclass's
 * CheckLiveness, which can use KeepAliveAndCheckSilence on each link to send keep-alives and judge
 * silence.
 */
#include "platform/network/game_session.h"

#include "platform/network/peer_link.h"

#include <algorithm>

namespace zabblo::network {

GameSession::GameSession(SessionEvents& events, SessionSettings settings, QObject* parent)
    : QObject(parent), events_(&events), settings_(std::move(settings)) {
    const int shortest = std::min(settings_.timeouts.keepAlive, settings_.timeouts.liveness);
    // Half the shorter timeout, held between 10 and 250 ms; with the defaults 500 and 3000 this
    // gives 250.
    livenessTimer_.setInterval(std::clamp(shortest / 2, 10, 250));
    connect(&livenessTimer_, &QTimer::timeout, this, [this] {
        const qint64 now = MonotonicMs();
        // At an interval of 250 ms, a turn that comes more than 1100 ms after the last one counts
        // as stalled.
        const bool stalled = now - lastTurn_ > 4 * livenessTimer_.interval() + 100;
        lastTurn_ = now;
        CheckLiveness(now, stalled);
    });
}

void GameSession::StartLivenessTimer() {
    lastTurn_ = MonotonicMs();
    livenessTimer_.start();
}

void GameSession::StopLivenessTimer() {
    livenessTimer_.stop();
}

bool GameSession::KeepAliveAndCheckSilence(PeerLink& link, qint64 now, bool stalled) const {
    if (link.MsSinceSent(now) >= settings_.timeouts.keepAlive) {
        link.Send(KeepAliveFrame{});
    }
    return !stalled && link.MsSinceReceived(now) >= settings_.timeouts.liveness;
}

} // namespace zabblo::network
