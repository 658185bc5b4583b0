// Window fading: the opacity for each percentage, and no effect where the window
// system cannot show it.
#include "ui/fading.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct AlphaCase {
    int percent;
    int alpha;
};

class FadeAlphas : public testing::TestWithParam<AlphaCase> {};

TEST_P(FadeAlphas, TruncatePercentTimes255Over100) {
    const AlphaCase c = GetParam();
    EXPECT_EQ(zabblo::FadeAlpha(c.percent), c.alpha) << c.percent << " %";
    EXPECT_EQ(zabblo::FadeOpacityValue(c.percent), quint32(c.alpha) * 0x01010101u);
}

INSTANTIATE_TEST_SUITE_P(Table, FadeAlphas,
                         testing::Values(AlphaCase{0, 0}, AlphaCase{4, 10}, AlphaCase{8, 20},
                                         AlphaCase{20, 51}, AlphaCase{50, 127}, AlphaCase{96, 244},
                                         AlphaCase{100, 255}));

// Offscreen is not X11: nothing shows translucency, and both operations leave the
// window as it was, whether or not fading counts as supported.
TEST(Fading, DoesNothingOffX11) {
    EXPECT_FALSE(zabblo::WindowSystemShowsTranslucency());
    QWidget window;
    window.resize(100, 80);
    window.show();
    for (bool supported : {false, true}) {
        zabblo::FadeWindow(&window, 40, supported);
        EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
        EXPECT_TRUE(window.isVisible());
        zabblo::EndFade(&window, supported);
        EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
    }
}

} // namespace
