// Fading on X11: the opacity property of the program's window, the compositing
// manager that makes it visible, and the translucent picture on the screen. The
// tests start and stop their own compositing manager (xcompmgr).
#include "ui/fading.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <optional>
#include <xcb/xcb.h>

namespace {

using zabblo::EndFade;
using zabblo::FadeOpacityValue;
using zabblo::FadeWindow;
using zabblo::WindowSystemShowsTranslucency;

// Waits until `condition` holds, letting the application run, for at most 5 s.
bool Eventually(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(5000);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        // qWait keeps processing events between checks, so Qt's work on the window goes on while
        // waiting.
        QTest::qWait(20);
    }
    return true;
}

// Reads window properties on a connection of its own, as another client (a
// compositing manager) would.
class PropertyReader {
public:
    // A separate connection sees the window only through the server, as a compositing manager
    // would.
    PropertyReader() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~PropertyReader() { xcb_disconnect(connection_); }

    std::optional<quint32> Opacity(xcb_window_t window) {
        SyncWithQt();
        const xcb_atom_t atom = Atom("_NET_WM_WINDOW_OPACITY");
        // Asks for one 32-bit unit of a CARDINAL property at offset 0, which is all an opacity
        // value takes.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, atom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        std::optional<quint32> value;
        // An absent property comes back with no type and length 0, giving nullopt; a property of
        // another type or size is treated as absent too.
        if (reply != nullptr && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
            xcb_get_property_value_length(reply) == 4) {
            value = *static_cast<const quint32*>(xcb_get_property_value(reply));
        }
        // The reply is allocated by xcb and freed by the caller; freeing a null reply does
        // nothing.
        std::free(reply);
        return value;
    }

private:
    // The program's requests reach the server before ours are answered.
    static void SyncWithQt() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* qt = x11->connection();
        // Waiting for a reply on Qt's own connection is a round trip: the server has handled every
        // request Qt sent before it, including the property change just made.
        std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
    }

    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, quint16(strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    xcb_connection_t* connection_;
};

class X11Fading : public testing::Test {
protected:
    void SetUp() override {
        // The tests talk to the X server directly, so any other platform plugin skips them.
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs an X display";
        }
        // Frameless and white-filled, the window's middle is a known white pixel, and the window
        // Qt gives as its id is the one whose opacity is read.
        window_.setWindowFlags(Qt::FramelessWindowHint);
        window_.setGeometry(200, 150, 240, 160);
        QPalette palette = window_.palette();
        palette.setColor(QPalette::Window, Qt::white);
        window_.setPalette(palette);
        window_.setAutoFillBackground(true);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    // Only a compositor this fixture started is stopped; one that ran beforehand is left alone.
    void TearDown() override { StopCompositor(); }

    // Starts xcompmgr unless a compositing manager already runs.
    void StartCompositor() {
        // An already running compositing manager is used as it is, and compositor_ stays not
        // running, so StopCompositor leaves it alone.
        if (WindowSystemShowsTranslucency()) {
            return;
        }
        if (QStandardPaths::findExecutable("xcompmgr").isEmpty()) {
            GTEST_SKIP() << "xcompmgr is not installed";
        }
        compositor_.start("xcompmgr", {});
        ASSERT_TRUE(compositor_.waitForStarted());
        // The process being started does not mean it has taken over compositing yet, so the check
        // is retried.
        ASSERT_TRUE(Eventually(WindowSystemShowsTranslucency));
    }

    void StopCompositor() {
        if (compositor_.state() == QProcess::NotRunning) {
            return;
        }
        compositor_.terminate();
        compositor_.waitForFinished(5000);
        EXPECT_TRUE(Eventually([] { return !WindowSystemShowsTranslucency(); }));
    }

    xcb_window_t Client() { return xcb_window_t(window_.winId()); }

    // The screen's pixel at a point of the window, as the compositor shows it.
    QRgb OnScreen(QPoint local) {
        const QPoint global = window_.mapToGlobal(local);
        // Window 0 grabs from the whole screen, so the pixel is the composited result, including
        // any background seen through the window.
        return window_.screen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixel(0, 0);
    }

    QWidget window_;
    QProcess compositor_;
    PropertyReader reader_;
};

TEST_F(X11Fading, TranslucencyShowsExactlyWhileACompositorRuns) {
    // With a foreign compositor still running, stopping ours could not turn translucency off.
    if (WindowSystemShowsTranslucency()) {
        GTEST_SKIP() << "another compositing manager runs on this display";
    }
    StartCompositor();
    EXPECT_TRUE(WindowSystemShowsTranslucency());
    StopCompositor();
    EXPECT_FALSE(WindowSystemShowsTranslucency());
}

TEST_F(X11Fading, FadeSetsTheOpacityOfTheClientWindowUntilEndFade) {
    for (int percent : {0, 4, 50, 96, 100}) {
        // Each call overwrites the previous value; 0 % and 100 % check both ends of the scale.
        FadeWindow(&window_, percent, true);
        EXPECT_EQ(reader_.Opacity(Client()), FadeOpacityValue(percent)) << percent << " %";
    }
    EndFade(&window_, true);
    EXPECT_EQ(reader_.Opacity(Client()), std::nullopt);
    // A second EndFade with the property already gone must leave it absent and not fail.
    EndFade(&window_, true);
    EXPECT_EQ(reader_.Opacity(Client()), std::nullopt);
}

TEST_F(X11Fading, UnsupportedFadingLeavesThePropertyAlone) {
    FadeWindow(&window_, 50, false);
    EXPECT_EQ(reader_.Opacity(Client()), std::nullopt);
    // The property set with fading supported is then kept by EndFade(false), and the last EndFade
    // removes it for the next test.
    FadeWindow(&window_, 20, true);
    EndFade(&window_, false);
    EXPECT_EQ(reader_.Opacity(Client()), FadeOpacityValue(20));
    EndFade(&window_, true);
}

TEST_F(X11Fading, FadeAppliesToTheTopLevelWindowOfAChild) {
    // The child is owned by window_ and goes with it; the property has to land on the top-level
    // client window, not on the child.
    auto* child = new QWidget(&window_);
    child->setGeometry(10, 10, 50, 50);
    child->show();
    FadeWindow(child, 50, true);
    EXPECT_EQ(reader_.Opacity(Client()), FadeOpacityValue(50));
    EndFade(child, true);
    EXPECT_EQ(reader_.Opacity(Client()), std::nullopt);
}

// The white window over the compositor's background: opaque at 100 %, invisible at
// 0 %, half of each at 50 %.
TEST_F(X11Fading, CompositorShowsTheWindowWithTheFadedOpacity) {
    StartCompositor();
    // The middle of the 240 × 160 window, away from its edges.
    const QPoint middle(120, 80);
    ASSERT_TRUE(Eventually([&] { return OnScreen(middle) == qRgb(255, 255, 255); }))
        << std::hex << OnScreen(middle);

    FadeWindow(&window_, 0, true);
    QRgb background = 0;
    ASSERT_TRUE(Eventually([&] {
        background = OnScreen(middle);
        // A red channel below 200 is taken to mean the white window no longer covers the pixel,
        // and that colour is kept as the background.
        return qRed(background) < 200;
    })) << std::hex
        << OnScreen(middle);

    FadeWindow(&window_, 50, true);
    // Half of each: with a background red of 0 the expected red is (255 + 0) / 2 = 127, give or
    // take 6 for the compositor's rounding.
    const int halfway = (255 + qRed(background)) / 2;
    EXPECT_TRUE(Eventually([&] { return std::abs(qRed(OnScreen(middle)) - halfway) <= 6; }))
        << std::hex << OnScreen(middle) << " over " << background;

    // Without the property the compositor shows the window fully opaque again.
    EndFade(&window_, true);
    EXPECT_TRUE(Eventually([&] { return OnScreen(middle) == qRgb(255, 255, 255); }))
        << std::hex << OnScreen(middle);
}

} // namespace
