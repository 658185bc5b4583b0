#pragma once

#include <QObject>
#include <functional>

namespace zabblo {

// Runs `then` once, when `display` is about to paint and `framed` says a frame
// has been drawn: the moment the first frame reaches the screen.
void WhenFirstFramePaints(QObject* display, std::function<bool()> framed,
                          std::function<void()> then);

// A measuring aid: when the environment variable ZABBLO_REPORT_START is set,
// writes "first frame: <milliseconds on the monotonic clock>" to standard error,
// so that a benchmark can time the start from outside the program.
void ReportStartIfAsked();

} // namespace zabblo
