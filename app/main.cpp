#include "app/close_signals.h"
#include "app/command_line.h"
#include "game/game.h"
#include "ui/error_box.h"
#include "ui/full_screen.h"
#include "ui/unit1.h"
#include "ui/unit2.h"
#include "ui/unit3.h"
#include "ui/unit4.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    if (const auto information = zabblo::InformationRequest(argc, argv)) {
        std::fputs(information->c_str(), stdout);
        return 0;
    }
    // Full screen shows a virtual 800 x 600 display scaled to the screen, which
    // must be settled before the application object exists.
    zabblo::PrepareFullScreen(argc, argv);
    zabblo::ZabbloApplication application(argc, argv);
    // Lets the desktop match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName("io.github.zabblo.Zabblo");
    QStringList parameters = application.arguments();
    parameters.removeFirst();

    // The four windows. The main window comes first: the backdrop reads its display
    // mode. The opponent dialog and then the options dialog, which takes its picture
    // from it, are made when the main window first wants one, and are destroyed
    // before it.
    zabblo::TForm1 form1(parameters);
    std::unique_ptr<zabblo::TForm2> form2;
    std::unique_ptr<zabblo::TForm3> form3;
    form1.MakeDialogs = [&] {
        form2 = std::make_unique<zabblo::TForm2>(
            [&form1](zabblo::TControllerKind controller) {
                if (form1.Match().Player2) {
                    form1.Match().Player2->Controller = controller;
                }
            },
            &form1);
        form3 = std::make_unique<zabblo::TForm3>(*form2, form1, &form1);
        form1.Form2 = form2.get();
        form1.Form3 = form3.get();
    };
    zabblo::TForm4 form4;
    // A signal to end (Ctrl+C, kill, a logout) closes the window the normal way,
    // so the temporary folder is removed then too.
    const auto closeSignals = zabblo::InstallCloseSignals([&form1] { form1.close(); });
    form1.show();
    form4.FormCreate(form1.Match().FullScreenMode, &form1);
    return application.exec();
}
