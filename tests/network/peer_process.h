/*
 * Runs the network_peer program as a child process and collects what it prints. Its standard
 * output is read line by line into lines_. Its standard error is forwarded to the test's own
 * stderr, so only the report lines are parsed. Tests send it signals to kill or freeze it, and
 * WaitForLine and WaitFinished poll through WaitUntil until a report shows up or the child ends. A
 * child that is still running when the object is destroyed is resumed, killed and waited for.
 */
#pragma once

// The network_peer program as a second process, with its report lines.

#include "test_support.h"

#include <QProcess>
#include <csignal>
#include <sys/types.h>

namespace nettest {

class PeerProcess {
public:
    explicit PeerProcess(const QStringList& arguments) {
        process_.setProgram(QStringLiteral(NETWORK_PEER));
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
    }
    ~PeerProcess() {
        // SIGCONT comes before SIGKILL so that a peer a test froze with SIGSTOP is resumed before
        // it is killed. The wait lets the child be reaped before the QProcess goes away.
        if (process_.state() != QProcess::NotRunning) {
            Signal(SIGCONT);
            Signal(SIGKILL);
            process_.waitForFinished(5000);
        }
    }

    // Waits for a report line that starts with prefix; returns it, or an empty text.
    QString WaitForLine(const QString& prefix, int timeoutMs = 10000) {
        // Stays empty on timeout, and also when the child exits without printing a matching line.
        QString found;
        WaitUntil(
            [&] {
                while (process_.canReadLine()) {
                    lines_ << QString::fromUtf8(process_.readLine()).trimmed();
                }
                // Searches every line collected so far, not only the new ones, so a later call
                // with the same prefix returns the same earlier line again.
                for (const QString& line : lines_) {
                    if (line.startsWith(prefix)) {
                        found = line;
                        return true;
                    }
                }
                // Stops waiting early once the child has ended and all its output has been read,
                // because no matching line can come after that.
                return process_.state() == QProcess::NotRunning && !process_.canReadLine();
            },
            timeoutMs);
        return found;
    }

    void Signal(int signal) {
        // Before start, or after a failed start, processId is 0, so no signal is sent to a process
        // id that is not the child's.
        if (process_.processId() > 0) {
            ::kill(static_cast<pid_t>(process_.processId()), signal);
        }
    }
    bool WaitFinished(int timeoutMs = 10000) {
        return WaitUntil([&] { return process_.state() == QProcess::NotRunning; }, timeoutMs);
    }
    const QStringList& Lines() const { return lines_; }

private:
    QProcess process_;
    QStringList lines_;
};

} // namespace nettest
