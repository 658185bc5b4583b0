/*
 * Tests the pure full-screen computations: the uniform scale and centred origin of the 800 x 600
 * virtual display, the origin on a logical screen and the main window's place, and the command and
 * environment used to start a new instance. The environment test changes this process's Qt scaling
 * variables and removes them again at its end.
 */
#include "ui/full_screen.h"
#include "ui/restart.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace zabblo {
namespace {

TEST(VirtualDisplay, LargestUniformScaleCentredOnTheScreen) {
    struct Case {
        QSize Screen;
        bool Fits;
        double Scale;
        QPoint Origin;
    };
    const Case cases[] = {
        {{800, 600}, true, 1.0, {0, 0}},     {{1024, 768}, true, 1.28, {0, 0}},
        {{1280, 1024}, true, 1.6, {0, 20}},  {{1920, 1080}, true, 1.8, {133, 0}},
        {{2560, 1080}, true, 1.8, {311, 0}}, {{800, 1280}, true, 1.0, {0, 340}},
        {{640, 480}, false, 1.0, {0, 0}},    {{1024, 599}, false, 1.0, {0, 0}},
        {{799, 1200}, false, 1.0, {0, 0}},
    };
    // The scale is the smaller of width / 800 and height / 600, and the origin centres the display
    // in scaled units. For 1920 x 1080: 2.4 and 1.8 give 1.8; 1920 / 1.8 = 1066.7 logical pixels,
    // and (1066.7 - 800) / 2 gives 133. A screen narrower than 800 or lower than 600 does not fit
    // and gets scale 1 at (0, 0).
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Screen.width() << "x" << c.Screen.height());
        const VirtualDisplay display = ComputeVirtualDisplay(c.Screen);
        EXPECT_EQ(display.Fits, c.Fits);
        EXPECT_DOUBLE_EQ(display.Scale, c.Scale);
        EXPECT_EQ(display.Origin, c.Origin);
        if (display.Fits) {
            // The scaled display lies wholly on the screen.
            EXPECT_LE(800 * display.Scale, c.Screen.width() + 1e-9);
            EXPECT_LE(600 * display.Scale, c.Screen.height() + 1e-9);
        }
    }
}

TEST(VirtualDisplay, OriginOnALogicalScreenAndTheMainWindowsPlace) {
    struct Case {
        QRect Screen;
        QPoint Origin;
    };
    const Case cases[] = {
        {{0, 0, 800, 600}, {0, 0}},
        {{0, 0, 800, 640}, {0, 20}},
        {{0, 0, 1067, 600}, {133, 0}},
        {{1920, 0, 800, 600}, {1920, 0}},
    };
    // The origin is the screen's corner plus half the spare room, cut to whole pixels: 1067 wide
    // gives (1067 - 800) / 2 = 133, and a screen at x 1920 moves the origin with it.
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualDisplayOrigin(c.Screen), c.Origin);
    }
    // The main window stands at (-30, 70) of the virtual display on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The same centring applied to the screen this test runs on.
    const QPoint origin(screen.x() + (screen.width() - 800) / 2,
                        screen.y() + (screen.height() - 600) / 2);
    EXPECT_EQ(FullScreenWindowPosition(), origin + QPoint(-30, 70));
}

TEST(NewInstance, OwnExecutableWithTheOneParameterInItsFolder) {
    struct Case {
        QString Parameter;
        QStringList Arguments;
    };
    // An empty parameter gives no arguments at all, and the working folder is always the
    // executable's own folder.
    const Case cases[] = {{"FULLSCREEN", {"FULLSCREEN"}}, {"", {}}};
    for (const Case& c : cases) {
        const NewInstanceCommand command =
            NewInstanceCommandFor("/opt/zabblo/bin/zabblo", c.Parameter);
        EXPECT_EQ(command.Program, "/opt/zabblo/bin/zabblo");
        EXPECT_EQ(command.Arguments, c.Arguments);
        EXPECT_EQ(command.WorkingFolder, "/opt/zabblo/bin");
    }
}

// A full-screen instance runs with Qt's scale factor in its environment; the
// instance it starts must measure its own screen, with the user's settings.
TEST(NewInstance, StartsWithTheEnvironmentBeforeTheFullScreenScale) {
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_SCREEN_SCALE_FACTORS", "1");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");

    SetScaleEnvironment(1.6);
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), "1.6");
    EXPECT_EQ(qgetenv("QT_ENABLE_HIGHDPI_SCALING"), "0");
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"));
    // The second call leaves the values saved by the first untouched, so the user's settings are
    // restored, not 1.6.
    SetScaleEnvironment(1.8); // the first values before are kept

    const QProcessEnvironment environment =
        NewInstanceCommandFor("/opt/zabblo/bin/zabblo", "").Environment;
    EXPECT_EQ(environment.value("QT_SCALE_FACTOR"), "2");
    EXPECT_EQ(environment.value("QT_SCREEN_SCALE_FACTORS"), "1");
    // A variable the user did not have stays absent for the new instance, while unrelated
    // variables such as PATH pass through.
    EXPECT_FALSE(environment.contains("QT_ENABLE_HIGHDPI_SCALING"));
    EXPECT_EQ(environment.value("PATH"), qEnvironmentVariable("PATH"));

    // Removes the variables again so later tests in this process start with Qt's defaults.
    for (const char* name :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"}) {
        qunsetenv(name);
    }
}

} // namespace
} // namespace zabblo
