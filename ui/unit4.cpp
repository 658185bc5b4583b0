#include "ui/unit4.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace zabblo {

TForm4::TForm4(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    // Closing the main window ends the program; the backdrop must not keep it
    // running as the last window still open.
    setAttribute(Qt::WA_QuitOnClose, false);
}

void TForm4::FormCreate(bool fullScreenMode, QWidget* mainWindow) {
    mainWindow_ = mainWindow;
    if (!fullScreenMode) {
        return;
    }
    // The virtual 800 x 600 display is centred on the screen; the backdrop covers
    // all of the screen around it too.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
        setGeometry(screen->geometry());
    }
    show();
    FormActivate();
}

void TForm4::FormActivate() {
    if (mainWindow_) {
        mainWindow_->raise();
        mainWindow_->activateWindow();
    }
}

bool TForm4::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    return QWidget::event(event);
}

} // namespace zabblo
