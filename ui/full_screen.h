#pragma once

#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <optional>

namespace zabblo {

// Full screen leaves the desktop's display mode alone: the program shows a
// virtual 800 x 600 display instead, scaled uniformly to the largest size that
// fits the screen and centred on it. Qt's scale factor, set before the
// application object exists, makes one logical pixel one pixel of the virtual
// display.
inline constexpr QSize kVirtualDisplaySize(800, 600);
// Where the main window stands on the virtual display in full screen.
inline constexpr QPoint kFullScreenWindowPlace(-30, 70);

struct VirtualDisplay {
    double Scale = 1.0;
    // The virtual display's top-left corner in logical (scaled) coordinates.
    QPoint Origin;
    // The screen holds 800 x 600 at least.
    bool Fits = false;
};

// The virtual display on a screen of `screen` device pixels. A screen smaller
// than 800 x 600 does not fit: the scale stays 1 and the play display's own
// initialisation reports the failure.
VirtualDisplay ComputeVirtualDisplay(QSize screen);

// The X server's screen size in device pixels, read without Qt, so it can be
// asked before the application object exists. Empty without an X display.
std::optional<QSize> ReadScreenSize();

// Called first by main(): when the first parameter is "FULLSCREEN" (any case)
// and the screen fits, sets the scale factor in the environment for Qt.
void PrepareFullScreen(int argc, char** argv);

// Sets Qt's scale factor in this process's environment to `scale`, with the
// desktop's own DPI scaling off, remembering what the variables were.
void SetScaleEnvironment(double scale);

// This process's environment as it was before SetScaleEnvironment, for a new
// instance that must measure its screen afresh.
QProcessEnvironment EnvironmentBeforeFullScreen();

// The virtual display's top-left corner on a screen with this logical geometry.
QPoint VirtualDisplayOrigin(const QRect& logicalScreen);

// Where the main window goes in full screen: (-30, 70) of the virtual display on
// the primary screen.
QPoint FullScreenWindowPosition();

} // namespace zabblo
