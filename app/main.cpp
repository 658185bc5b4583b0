#include "app/close_signals.h"
#include "app/command_line.h"
#include "ui/error_box.h"
#include "ui/unit1.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (const auto information = zabblo::InformationRequest(argc, argv)) {
        std::fputs(information->c_str(), stdout);
        return 0;
    }
    zabblo::ZabbloApplication application(argc, argv);
    // Lets the desktop match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName("io.github.zabblo.Zabblo");
    QStringList parameters = application.arguments();
    parameters.removeFirst();

    zabblo::TForm1 form1(parameters);
    // A signal to end (Ctrl+C, kill, a logout) closes the window the normal way,
    // so the temporary folder is removed then too.
    const auto closeSignals = zabblo::InstallCloseSignals([&form1] { form1.close(); });
    form1.show();
    return application.exec();
}
