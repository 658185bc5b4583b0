/*
 * Attaches a one-shot event filter to a display object that waits for a paint event arriving once
 * framed() reports true, then detaches itself and runs a callback; separately, can print a
 * monotonic timestamp for timing the start from outside.
 */
#include "ui/first_frame.h"

#include <QEvent>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zabblo {

namespace {

class FirstFrameWatch : public QObject {
public:
    // Parented to the display, so it is destroyed with it if no frame ever paints.
    FirstFrameWatch(QObject* display, std::function<bool()> framed, std::function<void()> then)
        : QObject(display), framed_(std::move(framed)), then_(std::move(then)) {
        display->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // framed_ is asked on every paint until it returns true; returning false lets the paint go
        // ahead, so then_ runs just before that paint.
        if (event->type() == QEvent::Paint && framed_()) {
            watched->removeEventFilter(this);
            // Deferred, so the object and then_ stay alive while then_ runs.
            deleteLater();
            then_();
        }
        return false;
    }

private:
    std::function<bool()> framed_;
    std::function<void()> then_;
};

} // namespace

void WhenFirstFramePaints(QObject* display, std::function<bool()> framed,
                          std::function<void()> then) {
    new FirstFrameWatch(display, std::move(framed), std::move(then));
}

void ReportStartIfAsked() {
    if (std::getenv("ZABBLO_REPORT_START") != nullptr) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // Milliseconds: tv_sec 12 and tv_nsec 345000000 print as 12345.000.
        std::fprintf(stderr, "first frame: %.3f\n", now.tv_sec * 1e3 + now.tv_nsec / 1e6);
    }
}

} // namespace zabblo
