// Widget tests run on Qt's offscreen platform inside the program's own
// application object, so that errors of handlers reach the error box.
#include "ui/error_box.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    zabblo::ZabbloApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
