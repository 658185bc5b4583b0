#pragma once

#include <QObject>
#include <functional>

namespace zabblo {

// A measuring aid: when the environment variable ZABBLO_REPORT_START is set, the
// moment the play display first paints a frame is written to standard error as
// "first frame: <milliseconds on the monotonic clock>", so that a benchmark can
// time the start from outside the program.
class StartReport : public QObject {
public:
    // Watches `display` when the variable is set; `framed` says whether a frame has
    // been drawn yet.
    static void Install(QObject* display, std::function<bool()> framed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StartReport(QObject* display, std::function<bool()> framed);

    std::function<bool()> framed_;
};

} // namespace zabblo
