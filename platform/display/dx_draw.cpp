#include "platform/display/dx_draw.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <stdexcept>
#include <string>

namespace zabblo {

TDXDraw::TDXDraw(QWidget* parent, int surfaceWidth, int surfaceHeight)
    : QWidget(parent), surfaceWidth_(surfaceWidth), surfaceHeight_(surfaceHeight) {
    // The surface covers the whole control, so nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
}

void TDXDraw::Initialize() {
    Finalize();
    if (FullScreen) {
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->size() : QSize();
        if (size.width() < kFullScreenWidth || size.height() < kFullScreenHeight) {
            throw std::runtime_error(
                "Display mode cannot be changed (" + std::to_string(kFullScreenWidth) + "x" +
                std::to_string(kFullScreenHeight) + " " + std::to_string(kFullScreenBits) + "bit)");
        }
    }
    surface_ = QImage(surfaceWidth_, surfaceHeight_, QImage::Format_RGB32);
    surface_.fill(Qt::black);
    initialized_ = true;
    if (OnInitialize) {
        OnInitialize();
    }
}

void TDXDraw::Finalize() {
    if (!initialized_) {
        return;
    }
    initialized_ = false;
    if (OnFinalize) {
        OnFinalize();
    }
    surface_ = QImage();
}

void TDXDraw::Flip() {
    update();
}

void TDXDraw::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!CanDraw()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const int left = (width() - surface_.width()) / 2;
    const int top = (height() - surface_.height()) / 2;
    painter.drawImage(left, top, surface_);
}

} // namespace zabblo
