/*
 * Assembles the command for a new instance of this program and launches it detached.
 */
#include "ui/restart.h"

#include "ui/full_screen.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace zabblo {

NewInstanceCommand NewInstanceCommandFor(const QString& executable, const QString& parameter) {
    NewInstanceCommand command;
    command.Program = executable;
    // An empty parameter adds no argument at all, rather than an empty string.
    if (!parameter.isEmpty()) {
        command.Arguments << parameter;
    }
    command.WorkingFolder = QFileInfo(executable).absolutePath();
    // The environment as it was before the full-screen scale, so the new instance measures its
    // screen itself.
    command.Environment = EnvironmentBeforeFullScreen();
    return command;
}

void StartNewInstance(const QString& parameter) {
    const NewInstanceCommand command =
        NewInstanceCommandFor(QCoreApplication::applicationFilePath(), parameter);
    QProcess process;
    process.setProgram(command.Program);
    process.setArguments(command.Arguments);
    process.setWorkingDirectory(command.WorkingFolder);
    process.setProcessEnvironment(command.Environment);
    // The result is ignored. The detached child does not end when the QProcess object goes out of
    // scope.
    process.startDetached();
}

} // namespace zabblo
