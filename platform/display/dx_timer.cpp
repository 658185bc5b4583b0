#include "platform/display/dx_timer.h"

#include <QGuiApplication>
#include <algorithm>

namespace zabblo {

TDXTimer::TDXTimer(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TDXTimer::Fire);
    clock_.start();
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        active_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &TDXTimer::ApplicationStateChanged);
    }
}

bool TDXTimer::Running() const {
    return enabled_ && active_;
}

void TDXTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (Running()) {
        StartTicking();
    } else {
        timer_.stop();
    }
}

void TDXTimer::ApplicationStateChanged(Qt::ApplicationState state) {
    const bool active = state == Qt::ApplicationActive;
    if (active == active_) {
        return;
    }
    active_ = active;
    if (Running()) {
        StartTicking();
    } else {
        timer_.stop();
    }
}

void TDXTimer::StartTicking() {
    // Time spent stopped or inactive does not count toward the first tick's lag.
    previousTick_ = clock_.nsecsElapsed();
    // The first frame runs as soon as the event loop is free, not at the next frame
    // boundary: a window that starts or comes back shows its picture at once.
    timer_.start(0);
}

void TDXTimer::Arm() {
    const qint64 now = clock_.nsecsElapsed();
    const qint64 next = (now / kFrameNanoseconds + 1) * kFrameNanoseconds;
    const qint64 waitMs = (next - now + 999'999) / 1'000'000;
    timer_.start(static_cast<int>(std::max<qint64>(waitMs, 1)));
}

void TDXTimer::Fire() {
    if (!Running()) {
        return;
    }
    // Armed before the tick runs: a tick that opens a modal dialog keeps the
    // frames coming inside the dialog's own event loop.
    Arm();
    // Whole milliseconds, with the remainder carried to the next tick, so that the
    // lags add up to the time that really passed.
    const qint64 elapsedMs = (clock_.nsecsElapsed() - previousTick_) / 1'000'000;
    previousTick_ += elapsedMs * 1'000'000;
    const int lag = static_cast<int>(std::max<qint64>(elapsedMs, 1));
    ++frames_;
    if (OnTimer) {
        OnTimer(lag);
    }
}

} // namespace zabblo
