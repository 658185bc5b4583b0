// The close signals are delivered through the event loop, so the tests run with an application
// object, as the game does.
#include <QCoreApplication>
#include <SDL.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // A child started afresh for each death test has no other threads to trip over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int result = RUN_ALL_TESTS();
    // The music library leaves SDL to the program, which shuts it down at exit.
    SDL_Quit();
    return result;
}
