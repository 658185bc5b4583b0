/*
 * Prints how long the program took to show its first frame, then stops watching. The filter waits
 * for a paint of the display while `framed` reports a drawn frame, and prints the monotonic time
 * in milliseconds. It then removes itself from the display and deletes itself.
 */
#include "ui/start_report.h"

#include <QEvent>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zabblo {

void StartReport::Install(QObject* display, std::function<bool()> framed) {
    if (std::getenv("ZABBLO_REPORT_START") != nullptr) {
        new StartReport(display, std::move(framed));
    }
}

StartReport::StartReport(QObject* display, std::function<bool()> framed)
    : QObject(display), framed_(std::move(framed)) {
    display->installEventFilter(this);
}

bool StartReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && framed_()) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "first frame: %.3f\n", now.tv_sec * 1e3 + now.tv_nsec / 1e6);
        watched->removeEventFilter(this);
        deleteLater();
    }
    // Returning false lets the paint go on to the display.
    return false;
}

} // namespace zabblo
