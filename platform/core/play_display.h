#pragma once

#include <QImage>

namespace zabblo {

// What the frame tick needs of the play display: whether it can draw, the
// off-screen drawing surface, and presenting a finished frame.
class PlayDisplay {
public:
    virtual ~PlayDisplay() = default;
    // True only while the display is initialised and its surface exists.
    virtual bool CanDraw() const = 0;
    virtual QImage& Surface() = 0;
    virtual void Flip() = 0;
    // The size of the on-screen control the surface is shown in.
    virtual int ControlWidth() const = 0;
    virtual int ControlHeight() const = 0;
    int SurfaceWidth() { return Surface().width(); }
    int SurfaceHeight() { return Surface().height(); }
};

} // namespace zabblo
