#include "game/texts.h"
#include "ui/error_box.h"

#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace zabblo {
namespace {

TEST(ErrorBox, TextGetsAFullStop) {
    EXPECT_EQ(ErrorBoxText("Display mode cannot be changed (800x600 16bit)"),
              "Display mode cannot be changed (800x600 16bit).");
    EXPECT_EQ(ErrorBoxText("Already ends."), "Already ends.");
}

// An error raised inside an event handler ends that handler, shows the error
// box, and the program carries on with the next event.
TEST(ErrorBox, HandlerErrorsAreShownAndTheProgramCarriesOn) {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Reads and closes the box once it is open.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        }
    });
    closer.start();
    // The box is the only window here; closing it must not end the event loop.
    QApplication::setQuitOnLastWindowClosed(false);

    bool later = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("Picture cannot be read"); });
    QTimer::singleShot(50, [&] {
        later = true;
        QApplication::quit();
    });
    QApplication::exec();

    EXPECT_EQ(caption, texts::kTitle);
    EXPECT_EQ(text, "Picture cannot be read.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(later);
}

} // namespace
} // namespace zabblo
