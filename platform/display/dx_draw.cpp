/*
 * Keeps two frames of equal size, the one being drawn and the one on screen, and paints the
 * on-screen frame centred in the control. Initialize creates both frames in black and must come
 * before any drawing. Flip compares the frames tile by tile, swaps them and asks Qt to repaint
 * only the changed tiles, which paintEvent then copies from the shown frame. Finalize drops both
 * frames, after which paintEvent fills the control with black.
 */
#include "platform/display/dx_draw.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace zabblo {

namespace {

// With these sizes, a 640 x 480 surface is compared as 10 columns and 15 rows of tiles.
constexpr int kTileWidth = 64;
constexpr int kTileHeight = 32;

} // namespace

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
    // Re-initialising tears down first, so OnFinalize runs for the old surface before the new one
    // is made.
    Finalize();
    if (FullScreen) {
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->size() : QSize();
        // This error is raised before any surface exists, so the display stays uninitialised.
        if (size.width() < kFullScreenWidth || size.height() < kFullScreenHeight) {
            throw std::runtime_error(
                "Display mode cannot be changed (" + std::to_string(kFullScreenWidth) + "x" +
                std::to_string(kFullScreenHeight) + " " + std::to_string(kFullScreenBits) + "bit)");
        }
    }
    surface_ = QImage(surfaceWidth_, surfaceHeight_, QImage::Format_RGB32);
    surface_.fill(Qt::black);
    // A second frame of the same size and content. ChangedTiles can then compare the two row by
    // row, and the first flip repaints only what was drawn.
    shown_ = surface_.copy();
    initialized_ = true;
    update();
    if (OnInitialize) {
        OnInitialize();
    }
}

void TDXDraw::Finalize() {
    if (!initialized_) {
        return;
    }
    // Cleared before the callback, so CanDraw is already false while OnFinalize runs.
    initialized_ = false;
    if (OnFinalize) {
        OnFinalize();
    }
    surface_ = QImage();
    shown_ = QImage();
    update();
}

QRegion TDXDraw::ChangedTiles(const QImage& before, const QImage& after) {
    QRegion changed;
    const int width = after.width();
    const int height = after.height();
    // The last row and column of tiles are cut to the image's edge. Both images are read with
    // after's size.
    for (int top = 0; top < height; top += kTileHeight) {
        const int bottom = std::min(top + kTileHeight, height);
        for (int left = 0; left < width; left += kTileWidth) {
            const int right = std::min(left + kTileWidth, width);
            const size_t bytes = sizeof(QRgb) * static_cast<size_t>(right - left);
            for (int y = top; y < bottom; ++y) {
                const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y)) + left;
                const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y)) + left;
                if (std::memcmp(a, b, bytes) != 0) {
                    changed += QRect(left, top, right - left, bottom - top);
                    // One differing row marks the whole tile, so the tile's remaining rows are not
                    // compared.
                    break;
                }
            }
        }
    }
    return changed;
}

void TDXDraw::Flip() {
    if (!CanDraw()) {
        return;
    }
    const QRegion changed = ChangedTiles(shown_, surface_);
    // After the swap, surface_ holds the previously shown frame, which the next whole-frame
    // drawing overwrites.
    std::swap(shown_, surface_);
    if (!changed.isEmpty()) {
        // The tiles are in surface coordinates, while the control repaints in its own coordinates.
        update(changed.translated(SurfaceOrigin()));
    }
}

QPoint TDXDraw::SurfaceOrigin() const {
    // Negative when the control is smaller than the surface. A control 600 wide and a surface 640
    // wide give -20, cropping 20 columns on each side.
    return {(width() - surfaceWidth_) / 2, (height() - surfaceHeight_) / 2};
}

void TDXDraw::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!CanDraw()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    const QPoint origin = SurfaceOrigin();
    for (const QRect& area : event->region()) {
        // Translating by -origin maps each repainted control rectangle back onto the same pixels
        // of the shown frame.
        painter.drawImage(area, shown_, area.translated(-origin));
    }
}

} // namespace zabblo
