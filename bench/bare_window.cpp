// The yardstick for the start-up time: a bare Qt window of the game's size that
// paints itself once and reports that moment the way the game reports its first
// frame.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::black);
        if (!reported_) {
            reported_ = true;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::fprintf(stderr, "first frame: %.3f\n", now.tv_sec * 1e3 + now.tv_nsec / 1e6);
        }
    }

private:
    bool reported_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BareWindow window;
    window.setFixedSize(846, 480);
    window.show();
    return application.exec();
}
