#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace zabblo {

// The frame timer: one tick per display frame (1/60 s), paced by a precise
// single-shot timer re-armed to the next frame boundary, so the program sleeps
// between frames instead of spinning; the first tick after starting comes at once.
// The tick's argument is the milliseconds
// since the previous tick, at least 1. The timer stops while the application is
// inactive; on reactivation it measures afresh.
class TDXTimer : public QObject {
    Q_OBJECT
public:
    explicit TDXTimer(QObject* parent = nullptr);

    std::function<void(int lagCount)> OnTimer;

    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    // How many ticks have fired since the timer was made.
    long long FrameCount() const { return frames_; }

    static constexpr qint64 kFrameNanoseconds = 1'000'000'000 / 60;

private:
    void ApplicationStateChanged(Qt::ApplicationState state);
    void StartTicking();
    void Arm();
    void Fire();
    bool Running() const;

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 previousTick_ = 0;
    long long frames_ = 0;
    bool enabled_ = false;
    bool active_ = true;
};

} // namespace zabblo
