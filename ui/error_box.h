#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace zabblo {

// The standard error box: the application title as caption, an error icon, an OK
// button, and the error's description with a full stop appended.
QString ErrorBoxText(const QString& description);
void ShowErrorBox(const QString& description);

// Runs a handler; an error it raises ends the handler and is shown in the error
// box, and the program carries on.
void RunHandler(const std::function<void()>& handler);

// The application object. Every event handler runs inside notify(), so this is
// the one place where errors of handlers are caught and shown.
class ZabbloApplication : public QApplication {
public:
    ZabbloApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace zabblo
