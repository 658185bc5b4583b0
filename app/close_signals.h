#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace zabblo {

// Turns SIGINT, SIGTERM and SIGHUP into a call of onSignal on the thread that installed them
// (the user-interface thread, whose event loop must run), so that the program can close its
// main window the normal way and clean up. The first of these signals is handled this way; the
// next one has its default effect again, so a program that hangs can still be ended. The
// previous handlers come back when the object is destroyed. One object at a time.
class CloseSignals {
public:
    explicit CloseSignals(std::function<void()> onSignal);
    ~CloseSignals();
    CloseSignals(const CloseSignals&) = delete;
    CloseSignals& operator=(const CloseSignals&) = delete;

private:
    void Deliver();

    std::function<void()> onSignal_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};

// Installs the close signals for the running application; keep the result as long as they
// should be handled. Throws std::runtime_error when they cannot be installed.
std::unique_ptr<CloseSignals> InstallCloseSignals(std::function<void()> onSignal);

} // namespace zabblo
