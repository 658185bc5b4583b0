// Starts Qt on the real X screen as the program does with "FULLSCREEN" and checks
// that one logical pixel is one pixel of the virtual 800 x 600 display, centred
// on the screen. Exits with 77 (skipped) without an X display.
#include "ui/full_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace {

// Each failed Check adds one; main's exit code is 0 only while this stays 0.
int failures = 0;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

bool Near(int a, int b) {
    // Logical sizes come from dividing by a fractional scale, so a difference of one pixel is
    // taken as equal.
    return std::abs(a - b) <= 1;
}

} // namespace

int main(int, char** argv) {
    using namespace zabblo;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Without DISPLAY, or with another Qt platform forced, there is no X screen to measure, and 77
    // marks the run as skipped.
    if (qgetenv("DISPLAY").isEmpty() || (!platform.isEmpty() && platform != "xcb")) {
        std::puts("no X display: skipped");
        return 77;
    }
    const std::optional<QSize> screenPixels = ReadScreenSize();
    if (!screenPixels) {
        std::puts("the X display cannot be opened: skipped");
        return 77;
    }
    // A writable argument list with "FULLSCREEN" as the one parameter and a null pointer after the
    // last entry, as a real argv has.
    char fullScreen[] = "FULLSCREEN";
    char* arguments[] = {argv[0], fullScreen, nullptr};
    int count = 2;
    // Runs before QGuiApplication is built, as the program's start does, so the screen geometry
    // below is what Qt makes of it.
    PrepareFullScreen(count, arguments);
    const VirtualDisplay display = ComputeVirtualDisplay(*screenPixels);

    QGuiApplication application(count, arguments);
    const QRect logical = QGuiApplication::primaryScreen()->geometry();
    std::printf("screen %dx%d, scale %g, logical %dx%d, origin (%d, %d)\n", screenPixels->width(),
                screenPixels->height(), display.Scale, logical.width(), logical.height(),
                display.Origin.x(), display.Origin.y());
    // On a screen below 800 x 600 no scale may be set and the logical screen equals the pixel
    // size.
    if (!display.Fits) {
        Check(qgetenv("QT_SCALE_FACTOR").isEmpty(), "no scale is set on a screen too small");
        Check(logical.size() == *screenPixels, "the screen keeps its size");
        return failures == 0 ? 0 : 1;
    }
    // For example a 1920 x 1080 screen at scale 1.8 gives a logical 1066 x 600.
    Check(Near(logical.width(), int(screenPixels->width() / display.Scale)), "logical width");
    Check(Near(logical.height(), int(screenPixels->height() / display.Scale)), "logical height");
    Check(logical.width() >= 800 - 1 && logical.height() >= 600 - 1, "800 x 600 fits");
    // The scale is the largest that fits, so one side of the screen is filled by 800 or 600.
    Check(Near(logical.width(), 800) || Near(logical.height(), 600), "the display fills one side");
    const QPoint origin = VirtualDisplayOrigin(logical);
    Check(Near(origin.x(), display.Origin.x()) && Near(origin.y(), display.Origin.y()),
          "the origin on the running screen");
    // The main window stands 30 left of and 70 below the virtual display's origin.
    Check(FullScreenWindowPosition() == origin + QPoint(-30, 70), "the main window's place");
    return failures == 0 ? 0 : 1;
}
