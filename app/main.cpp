#include "ui/error_box.h"
#include "ui/unit1.h"

int main(int argc, char** argv) {
    zabblo::ZabbloApplication application(argc, argv);
    QStringList parameters = application.arguments();
    parameters.removeFirst();

    zabblo::TForm1 form1(parameters);
    form1.show();
    return application.exec();
}
