#include "platform/display/dx_timer.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace zabblo {
namespace {

// The frame timer goes on inside a modal dialog's own event loop, so a match
// carries on behind the opponent dialog; its lags are whole milliseconds, at least 1.
TEST(FrameTimer, KeepsTickingBehindAModalDialog) {
    QWidget main;
    main.show();
    main.activateWindow();
    QApplication::processEvents();
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
        GTEST_SKIP() << "the platform does not activate windows";
    }
    TDXTimer timer;
    long long ticks = 0;
    int smallestLag = 1000;
    timer.OnTimer = [&](int lag) {
        ++ticks;
        smallestLag = std::min(smallestLag, lag);
    };
    timer.SetEnabled(true);

    QDialog dialog(&main);
    long long ticksInDialog = 0;
    QTimer::singleShot(0, [&] {
        const long long before = ticks;
        QTimer::singleShot(300, &dialog, &QDialog::accept);
        dialog.exec();
        ticksInDialog = ticks - before;
    });
    QTimer quit;
    quit.setSingleShot(true);
    QObject::connect(&quit, &QTimer::timeout, [] { QApplication::exit(); });
    quit.start(600);
    QApplication::exec();

    EXPECT_GE(ticksInDialog, 10); // about 18 frames in the dialog's 300 ms
    EXPECT_GE(smallestLag, 1);
}

} // namespace
} // namespace zabblo
