/*
 * Measures the X screen before the application object exists and, for a FULLSCREEN start, sets
 * Qt's scale variables so the 800 x 600 virtual display fills the screen uniformly.
 * PrepareFullScreen chains ReadScreenSize, ComputeVirtualDisplay and SetScaleEnvironment, and
 * gives up quietly at any step that fails. SetScaleEnvironment records the earlier values in a
 * static list, which EnvironmentBeforeFullScreen replays for a restarted instance. Once the
 * application runs, FullScreenWindowPosition places the window relative to the centred display in
 * logical coordinates.
 */
#include "ui/full_screen.h"

#include "game/parameters.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace zabblo {

VirtualDisplay ComputeVirtualDisplay(QSize screen) {
    VirtualDisplay display;
    const int width = kVirtualDisplaySize.width();
    const int height = kVirtualDisplaySize.height();
    // The fit is checked first, so any scale that is computed is at least 1.
    display.Fits = screen.width() >= width && screen.height() >= height;
    if (!display.Fits) {
        return display;
    }
    // For a 1920 x 1080 screen, the ratios are 2.4 and 1.8, so the scale is 1.8. The logical size
    // is then about 1066.7 x 600, which gives an origin of (133, 0).
    display.Scale = std::min(double(screen.width()) / width, double(screen.height()) / height);
    const double logicalWidth = screen.width() / display.Scale;
    const double logicalHeight = screen.height() / display.Scale;
    display.Origin = QPoint(int(std::lround((logicalWidth - width) / 2)),
                            int(std::lround((logicalHeight - height) / 2)));
    return display;
}

std::optional<QSize> ReadScreenSize() {
    int screenNumber = 0;
    // A null display name uses DISPLAY and fills in its default screen number. The connection is
    // disconnected even when it has an error.
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    std::optional<QSize> size;
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        // Steps to the default screen and stops early if the server lists fewer screens.
        for (int i = 0; screens.rem > 0 && i < screenNumber; ++i) {
            xcb_screen_next(&screens);
        }
        if (screens.rem > 0) {
            size = QSize(screens.data->width_in_pixels, screens.data->height_in_pixels);
        }
    }
    xcb_disconnect(connection);
    return size;
}

void PrepareFullScreen(int argc, char** argv) {
    // Only the first parameter is examined.
    if (argc < 2 || !IsFullScreenParameter({argv[1]})) {
        return;
    }
    // Only the X screen is measured here; another platform keeps its own scale.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // An unset platform lets Qt choose its default, so measuring goes ahead only for that case or
    // for a name starting with xcb.
    if (!platform.isEmpty() && !platform.startsWith("xcb")) {
        return;
    }
    const std::optional<QSize> screen = ReadScreenSize();
    if (!screen) {
        return;
    }
    const VirtualDisplay display = ComputeVirtualDisplay(*screen);
    if (!display.Fits) {
        return;
    }
    SetScaleEnvironment(display.Scale);
}

namespace {

// The variables SetScaleEnvironment changed, with their values before; an empty
// optional for a variable that was not set.
std::vector<std::pair<const char*, std::optional<QByteArray>>>& SavedVariables() {
    // A function-local static keeps the saved values for the whole process. Its name pointers are
    // string literals that SetScaleEnvironment passes in.
    static std::vector<std::pair<const char*, std::optional<QByteArray>>> saved;
    return saved;
}

void SaveVariable(const char* name) {
    // A variable already saved is left alone, so repeated calls keep the value from before the
    // first call.
    for (const auto& [savedName, value] : SavedVariables()) {
        if (std::strcmp(savedName, name) == 0) {
            return;
        }
    }
    std::optional<QByteArray> value;
    // Keeps "unset" apart from "set to empty", so the two can be restored differently.
    if (qEnvironmentVariableIsSet(name)) {
        value = qgetenv(name);
    }
    SavedVariables().emplace_back(name, value);
}

} // namespace

void SetScaleEnvironment(double scale) {
    for (const char* name :
         {"QT_ENABLE_HIGHDPI_SCALING", "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR"}) {
        SaveVariable(name);
    }
    // Our factor alone decides the size: the desktop's own DPI scaling would
    // enlarge the virtual display beyond the screen.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    // Twelve significant digits in 'g' form, so a scale of 1.8 is written as "1.8".
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale, 'g', 12));
}

QProcessEnvironment EnvironmentBeforeFullScreen() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Starts from the current environment, which carries the scale, and restores or removes each
    // saved variable. With nothing saved, the environment is returned unchanged.
    for (const auto& [name, value] : SavedVariables()) {
        if (value) {
            environment.insert(QString::fromLatin1(name), QString::fromLocal8Bit(*value));
        } else {
            environment.remove(QString::fromLatin1(name));
        }
    }
    return environment;
}

QPoint VirtualDisplayOrigin(const QRect& logicalScreen) {
    // Integer division truncates, so a 1067 x 600 logical screen gives (133, 0). A logical screen
    // smaller than 800 x 600 gives a negative offset.
    return logicalScreen.topLeft() +
           QPoint((logicalScreen.width() - kVirtualDisplaySize.width()) / 2,
                  (logicalScreen.height() - kVirtualDisplaySize.height()) / 2);
}

QPoint FullScreenWindowPosition() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the geometry is taken to be exactly 800 x 600 at (0, 0), giving
    // the position (-30, 70).
    const QRect geometry = screen ? screen->geometry() : QRect(QPoint(), kVirtualDisplaySize);
    return VirtualDisplayOrigin(geometry) + kFullScreenWindowPlace;
}

} // namespace zabblo
