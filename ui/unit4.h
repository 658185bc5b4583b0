#pragma once

#include <QPointer>
#include <QWidget>

namespace zabblo {

// The full-screen backdrop: a borderless black window that covers the whole
// screen behind the main window, so that nothing of the desktop shows around the
// skin. In a windowed run it is never shown.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    // Runs once at start-up, after the main window has been created.
    void FormCreate(bool fullScreenMode, QWidget* mainWindow);
    // The backdrop became the active window (for example, it was clicked): the
    // main window goes back in front of it.
    void FormActivate();

protected:
    bool event(QEvent* event) override;

private:
    QPointer<QWidget> mainWindow_;
};

} // namespace zabblo
