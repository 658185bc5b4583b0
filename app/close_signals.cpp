/*
 * Turns SIGINT, SIGTERM and SIGHUP into a call on the event-loop thread by the self-pipe method.
 * The constructor makes the pipe, gives its write end to the handler and watches its read end with
 * a QSocketNotifier, and only then installs the handler, keeping the old actions. The handler
 * writes one byte; the notifier then runs Deliver, which empties the pipe and calls onSignal. The
 * destructor puts the old handlers back before it closes the pipe, so the handler never writes to
 * a closed descriptor.
 */
#include "app/close_signals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace zabblo {

namespace {

constexpr std::array<int, 3> kCloseSignals = {SIGINT, SIGTERM, SIGHUP};

// The handler may only do what is safe inside a signal: it writes one byte to the pipe, which
// the user-interface thread watches.
volatile sig_atomic_t signalPipe = -1;
std::array<struct sigaction, kCloseSignals.size()> previousActions;

void OnCloseSignal(int) {
    // write may change errno, which the interrupted code could be about to read.
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t ignored = write(signalPipe, &byte, 1);
    errno = savedErrno;
}

} // namespace

CloseSignals::CloseSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    if (signalPipe != -1) {
        throw std::runtime_error("The close signals are already installed");
    }
    // Non-blocking, so a full pipe never stalls the handler, and Deliver's read loop ends once the
    // pipe is empty.
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error(std::string("Cannot watch the close signals: ") +
                                 std::strerror(errno));
    }
    signalPipe = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { Deliver(); });

    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action once a signal arrives; SA_RESTART resumes the
    // system calls it interrupted.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < kCloseSignals.size(); ++i) {
        sigaction(kCloseSignals[i], &action, &previousActions[i]);
    }
}

CloseSignals::~CloseSignals() {
    for (std::size_t i = 0; i < kCloseSignals.size(); ++i) {
        sigaction(kCloseSignals[i], &previousActions[i], nullptr);
    }
    notifier_.reset();
    // Lets a later object pass the check in the constructor.
    signalPipe = -1;
    close(pipe_[0]);
    close(pipe_[1]);
}

void CloseSignals::Deliver() {
    char bytes[64];
    // Drains every byte, so several signals that arrive together lead to one call.
    while (read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    if (onSignal_) {
        onSignal_();
    }
}

std::unique_ptr<CloseSignals> InstallCloseSignals(std::function<void()> onSignal) {
    return std::make_unique<CloseSignals>(std::move(onSignal));
}

} // namespace zabblo
