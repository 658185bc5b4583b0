/*
 * Tests that close signals installed through InstallCloseSignals reach the callback only once the
 * Qt event loop runs, and only on the application's thread. It also checks that dropping the
 * returned handle restores the previous handler, and that a second signal before closing ends the
 * process. ProcessEventsUntil pumps events in waits of up to 100 ms until a condition holds or ten
 * seconds pass.
 */
#include "app/close_signals.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace {

using zabblo::InstallCloseSignals;

// Runs the event loop until condition holds or a generous deadline has passed.
template <typename Condition> bool ProcessEventsUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    return condition();
}

TEST(CloseSignals, ASignalFromAnyThreadCallsBackOnTheUserInterfaceThread) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        int calls = 0;
        QThread* calledOn = nullptr;
        const auto closeSignals = InstallCloseSignals([&] {
            ++calls;
            calledOn = QThread::currentThread();
        });

        // Raising the signal on another thread and joining it first checks that delivery is queued
        // to the application's thread rather than run where the signal arrived.
        std::thread([signal] { raise(signal); }).join();
        // Nothing happens until the event loop runs.
        EXPECT_EQ(calls, 0);

        EXPECT_TRUE(ProcessEventsUntil([&] { return calls > 0; }));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(calledOn, QCoreApplication::instance()->thread());
    }
}

int previousHandlerCalls = 0;

TEST(CloseSignals, ThePreviousHandlersComeBackAfterwards) {
    previousHandlerCalls = 0;
    std::signal(SIGTERM, [](int) { ++previousHandlerCalls; });
    int calls = 0;
    // reset() on the returned handle uninstalls it at once, so the SIGTERM below should reach only
    // the counting handler installed before.
    InstallCloseSignals([&] { ++calls; }).reset();

    raise(SIGTERM);
    QCoreApplication::processEvents();

    EXPECT_EQ(previousHandlerCalls, 1);
    EXPECT_EQ(calls, 0);
    // Puts the default action back so that later tests do not run with the counting handler.
    std::signal(SIGTERM, SIG_DFL);
}

TEST(CloseSignalsDeathTest, ASecondSignalEndsAProgramThatDidNotCloseYet) {
    // No event loop runs in the child, so the first SIGTERM is only queued; the second one is
    // expected to kill the child with SIGTERM itself.
    EXPECT_EXIT(
        {
            const auto closeSignals = InstallCloseSignals([] {});
            raise(SIGTERM);
            raise(SIGTERM);
        },
        testing::KilledBySignal(SIGTERM), "");
}

} // namespace
