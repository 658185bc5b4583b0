/*
 * Shows errors in a modal critical message box and catches std::exception in two places: around a
 * single handler in RunHandler, and around every event delivery in notify().
 */
#include "ui/error_box.h"

#include "game/texts.h"

#include <QMessageBox>

namespace zabblo {

QString ErrorBoxText(const QString& description) {
    // "Disk full" becomes "Disk full." and "Disk full." stays as it is; an empty description
    // becomes ".".
    return description.endsWith(QLatin1Char('.')) ? description : description + QLatin1Char('.');
}

void ShowErrorBox(const QString& description) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(texts::kTitle),
                    ErrorBoxText(description), QMessageBox::Ok);
    box.setObjectName("ErrorBox");
    box.exec();
}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    }
}

ZabbloApplication::ZabbloApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ZabbloApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
        // False reports the event as unhandled; exceptions not derived from std::exception are not
        // caught here.
        return false;
    }
}

} // namespace zabblo
