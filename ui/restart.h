#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace zabblo {

// How a new instance of this program is started: its own executable, the one
// parameter (none when empty), the executable's folder as working folder, and
// the environment without this instance's full-screen scale.
struct NewInstanceCommand {
    QString Program;
    QStringList Arguments;
    QString WorkingFolder;
    QProcessEnvironment Environment;
};

NewInstanceCommand NewInstanceCommandFor(const QString& executable, const QString& parameter);

// Starts a new instance of the running program, detached from this one. Whether
// it started is not examined: this instance ends all the same.
void StartNewInstance(const QString& parameter);

} // namespace zabblo
