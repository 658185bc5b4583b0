#include "dialog_test_support.h"
#include "ui/unit4.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

namespace zabblo {
namespace {

using test::Settle;

TEST(Backdrop, NeverShownInAWindowedRun) {
    QWidget mainWindow;
    mainWindow.show();
    TForm4 form4;
    form4.FormCreate(false, &mainWindow);
    Settle();
    EXPECT_FALSE(form4.isVisible());
}

TEST(Backdrop, CoversTheScreenInBlackAndKeepsTheMainWindowInFront) {
    QWidget mainWindow;
    mainWindow.show();
    Settle();
    TForm4 form4;
    form4.FormCreate(true, &mainWindow);
    Settle();
    ASSERT_TRUE(form4.isVisible());
    EXPECT_EQ(form4.geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_TRUE(form4.windowFlags() & Qt::FramelessWindowHint);
    const QImage picture = form4.grab().toImage();
    for (const QPoint p : {QPoint(0, 0), QPoint(picture.width() - 1, picture.height() - 1)}) {
        EXPECT_EQ(QColor(picture.pixel(p)), QColor(Qt::black));
    }
    EXPECT_EQ(QApplication::activeWindow(), &mainWindow);

    // A click on the black area activates the backdrop; the main window comes back.
    for (int i = 0; i < 2; ++i) {
        form4.activateWindow();
        Settle();
        EXPECT_EQ(QApplication::activeWindow(), &mainWindow) << i;
    }
}

// Closing the main window ends the program even while the backdrop is shown.
TEST(Backdrop, DoesNotKeepTheProgramRunning) {
    QWidget mainWindow;
    mainWindow.show();
    TForm4 form4;
    form4.FormCreate(true, &mainWindow);
    Settle();
    ASSERT_TRUE(form4.isVisible());
    bool stillRunning = false;
    QTimer::singleShot(0, &mainWindow, [&mainWindow] { mainWindow.close(); });
    // Fires only when the application did not end by itself.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&stillRunning] {
        stillRunning = true;
        QApplication::quit();
    });
    watchdog.start(5000);
    QApplication::exec();
    EXPECT_FALSE(stillRunning);
}

} // namespace
} // namespace zabblo
