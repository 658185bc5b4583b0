// Shows the skin as the main window wears it: frameless, cut to the mask's shape,
// the face behind a black play display, faded in where the window system shows
// translucency. Each command word a hot spot runs is printed on its own line;
// QUIT fades the window out and ends the program.
#include "ui/fading.h"
#include "ui/hot_spots.h"
#include "ui/region_from_bitmap.h"
#include "ui/skin_face.h"
#include "ui/skin_loader.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

constexpr int kFadeStep = 4; // percent per frame
constexpr int kFrameMs = 1000 / 60;

// Steps the opacity from `from` to `to` one frame at a time, then calls `done`.
void Fade(QWidget* window, bool fadeSupported, int from, int to,
          const std::function<void()>& done) {
    auto* timer = new QTimer(window);
    auto percent = std::make_shared<int>(from);
    QObject::connect(timer, &QTimer::timeout, window, [=] {
        zabblo::FadeWindow(window, *percent, fadeSupported);
        if (*percent == to) {
            timer->deleteLater();
            done();
            return;
        }
        *percent += from < to ? kFadeStep : -kFadeStep;
    });
    timer->start(kFrameMs);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool fadeSupported = zabblo::WindowSystemShowsTranslucency();

    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Zabblo skin preview"));
    auto* display = new QWidget(&window);
    display->setGeometry(77, 93, 690, 338);
    display->setStyleSheet(QStringLiteral("background: black"));
    auto* face = new zabblo::TSkinFace(zabblo::LoadResourceBitmap("skin_on", true),
                                       zabblo::LoadResourceBitmap("skin_off", true),
                                       zabblo::SkinHotSpots(), &window);
    const QImage mask = zabblo::LoadResourceBitmap("skin_mask", false);
    window.setFixedSize(mask.size());
    window.setMask(zabblo::RegionFromBitmap(mask, 0xFFFFFF, 0x101010).region);

    zabblo::SkinCommands commands;
    auto say = [](const char* word) {
        std::printf("%s\n", word);
        std::fflush(stdout);
    };
    commands.do_new = [=] { say("NEW"); };
    commands.do_option = [=] { say("OPTION"); };
    commands.do_abort = [=] { say("ABORT"); };
    commands.do_web = [=] { say("WEB"); };
    commands.do_quit = [&] {
        say("QUIT");
        Fade(&window, fadeSupported, 100, 0, [] { QApplication::quit(); });
    };
    face->RunCommand = [=](const QString& word) { zabblo::RunCommand(word, commands); };

    const QRect screen = window.screen()->geometry();
    window.move(std::max(0, (screen.width() - window.width()) / 2),
                std::max(0, (screen.height() - window.height()) / 2));
    zabblo::FadeWindow(&window, 0, fadeSupported);
    window.show();
    Fade(&window, fadeSupported, 0, 100, [&] { zabblo::EndFade(&window, fadeSupported); });
    return application.exec();
}
