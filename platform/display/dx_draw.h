#pragma once

#include "platform/core/play_display.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace zabblo {

// The play display: a child control showing an off-screen drawing surface. Each
// flip shows the surface unscaled and centred on the control, so a surface larger
// than the control loses its outer columns and rows.
//
// The game draws every frame whole into the surface. A flip compares it with the
// frame on screen and repaints only the tiles that changed, then swaps the two:
// a paused frame that repeats costs no painting at all, and a play frame only the
// few tiles around the ball and the paddles.
class TDXDraw : public QWidget, public PlayDisplay {
    Q_OBJECT
public:
    TDXDraw(QWidget* parent, int surfaceWidth, int surfaceHeight);

    // In full screen the program shows a virtual 800 x 600 display, which needs a
    // screen at least that large.
    bool FullScreen = false;
    std::function<void()> OnInitialize;
    std::function<void()> OnFinalize;

    // Creates the drawing surface. Raises an error if the display cannot be used.
    void Initialize();
    void Finalize();
    bool Initialized() const { return initialized_; }

    bool CanDraw() const override { return initialized_ && !surface_.isNull(); }
    QImage& Surface() override { return surface_; }
    void Flip() override;
    int ControlWidth() const override { return width(); }
    int ControlHeight() const override { return height(); }

    static constexpr int kFullScreenWidth = 800;
    static constexpr int kFullScreenHeight = 600;
    static constexpr int kFullScreenBits = 16;

    // The parts of two frames of the same size that differ, in tiles.
    static QRegion ChangedTiles(const QImage& before, const QImage& after);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint SurfaceOrigin() const;

    int surfaceWidth_;
    int surfaceHeight_;
    QImage surface_;
    QImage shown_;
    bool initialized_ = false;
};

} // namespace zabblo
