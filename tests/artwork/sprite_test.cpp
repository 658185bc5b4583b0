// The sprites' see-through colours and shapes decide what the player sees on the play
// area: a wrong pixel shows up as a hole, a fringe or a missing frame.
#include "artwork_files.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using artwork::loadImage;
using artwork::rgbAt;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kFuchsia = 0xFF00FF;
constexpr std::uint32_t kBlack = 0x000000;

struct MeanColour {
    double r = 0, g = 0, b = 0;
    int count = 0;
};

// Mean colour of the pixels that are not the see-through colour.
MeanColour meanOfDrawn(const QImage& image, std::uint32_t key) {
    MeanColour mean;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if ((pixel & 0xFFFFFFu) == key) {
                continue;
            }
            mean.r += qRed(pixel);
            mean.g += qGreen(pixel);
            mean.b += qBlue(pixel);
            ++mean.count;
        }
    }
    if (mean.count > 0) {
        mean.r /= mean.count;
        mean.g /= mean.count;
        mean.b /= mean.count;
    }
    return mean;
}

TEST(ModernBall, IsACopperDiscOnWhite) {
    const QImage ball = loadImage("images/modern_ball.bmp");
    ASSERT_EQ(ball.size(), QSize(12, 12));
    for (const QPoint corner : {QPoint(0, 0), QPoint(11, 0), QPoint(0, 11), QPoint(11, 11)}) {
        EXPECT_EQ(rgbAt(ball, corner.x(), corner.y()), kWhite)
            << "corner " << corner.x() << "," << corner.y();
    }
    // Everything near the centre is ball, everything beyond the radius is see-through.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const double distance = std::hypot(x + 0.5 - 6.0, y + 0.5 - 6.0);
            if (distance < 4.5) {
                EXPECT_NE(rgbAt(ball, x, y), kWhite) << "hole in the ball at " << x << "," << y;
            }
            if (distance > 6.5) {
                EXPECT_EQ(rgbAt(ball, x, y), kWhite)
                    << "ball reaches a corner at " << x << "," << y;
            }
        }
    }
    const MeanColour copper = meanOfDrawn(ball, kWhite);
    EXPECT_GT(copper.r, copper.g + 20);
    EXPECT_GT(copper.g, copper.b);
}

TEST(ModernPanel, IsAGoldBarWithWhiteCornersOnFuchsia) {
    const QImage panel = loadImage("images/modern_panel.bmp");
    ASSERT_EQ(panel.size(), QSize(12, 107));
    for (const QPoint corner : {QPoint(0, 0), QPoint(11, 0), QPoint(0, 106), QPoint(11, 106)}) {
        EXPECT_EQ(rgbAt(panel, corner.x(), corner.y()), kWhite)
            << "corner " << corner.x() << "," << corner.y();
    }
    int fuchsia = 0;
    for (int y = 0; y < panel.height(); ++y) {
        for (int x = 0; x < panel.width(); ++x) {
            if (rgbAt(panel, x, y) != kFuchsia) {
                continue;
            }
            ++fuchsia;
            // See-through pixels only along the long edges; anything else is a hole in the bar.
            EXPECT_TRUE(x == 0 || x == 11) << "hole in the bar at " << x << "," << y;
        }
    }
    EXPECT_GT(fuchsia, 0) << "the bar has no see-through surroundings";
    const MeanColour gold = meanOfDrawn(panel, kFuchsia);
    EXPECT_GT(gold.r, 180);
    EXPECT_GT(gold.r, gold.g + 40);
    EXPECT_GT(gold.g, gold.b + 40);
}

class ClassicBlock : public testing::TestWithParam<const char*> {};

TEST_P(ClassicBlock, IsWhiteWithAGreyAndSilverRimAndNoBlack) {
    const QImage block = loadImage(GetParam());
    ASSERT_FALSE(block.isNull());
    const int w = block.width();
    const int h = block.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb pixel = block.pixel(x, y);
            // Black is the see-through colour; the block must draw as a solid rectangle.
            ASSERT_NE(pixel & 0xFFFFFFu, kBlack) << "black pixel at " << x << "," << y;
            EXPECT_EQ(qRed(pixel), qGreen(pixel));
            EXPECT_EQ(qGreen(pixel), qBlue(pixel));
            const bool rim = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            if (rim) {
                EXPECT_LT(qRed(pixel), 255) << "rim pixel at " << x << "," << y << " is white";
            } else {
                EXPECT_EQ(pixel & 0xFFFFFFu, kWhite) << "inner pixel at " << x << "," << y;
            }
        }
    }
    // The outer ring is darker (grey) than the inner one (silver).
    EXPECT_LT(qRed(block.pixel(0, h / 2)), qRed(block.pixel(1, h / 2)));
}

INSTANTIATE_TEST_SUITE_P(Sprites, ClassicBlock,
                         testing::Values("images/classic_ball.bmp", "images/classic_panel.bmp"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).find("ball") != std::string::npos
                                        ? std::string("Ball")
                                        : std::string("Panel");
                         });

bool isGrey(QRgb pixel) {
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) >= 64;
}

TEST(ClassicBackground, FrameAndCentreLineShowInTheVisibleArea) {
    const QImage bg = loadImage("images/classic_bg.bmp");
    ASSERT_EQ(bg.size(), QSize(700, 350));
    // The display shows x 5..694 and y 6..343 of the surface: the frame must be inside that.
    for (int y = 6; y < 344; ++y) {
        EXPECT_TRUE(isGrey(bg.pixel(5, y))) << "left frame missing at y " << y;
        EXPECT_TRUE(isGrey(bg.pixel(694, y))) << "right frame missing at y " << y;
    }
    for (int x = 5; x < 695; ++x) {
        EXPECT_TRUE(isGrey(bg.pixel(x, 6))) << "top frame missing at x " << x;
        EXPECT_TRUE(isGrey(bg.pixel(x, 343))) << "bottom frame missing at x " << x;
    }
    for (int y = 0; y < 350; ++y) {
        EXPECT_TRUE(isGrey(bg.pixel(349, y)) || isGrey(bg.pixel(350, y)))
            << "centre line gap at y " << y;
    }
    // The field between frame and centre line is black, which is also the see-through colour.
    int stray = 0;
    for (int y = 20; y < 330; ++y) {
        for (int x = 20; x < 680; ++x) {
            if (std::abs(x - 349.5) > 3 && rgbAt(bg, x, y) != kBlack) {
                ++stray;
            }
        }
    }
    EXPECT_EQ(stray, 0);
}

// Mean absolute colour difference between column a and column b (or rows, when transposed).
double meanColumnDifference(const QImage& image, int a, int b, bool rows) {
    double sum = 0;
    const int n = rows ? image.width() : image.height();
    for (int i = 0; i < n; ++i) {
        const QRgb p = rows ? image.pixel(i, a) : image.pixel(a, i);
        const QRgb q = rows ? image.pixel(i, b) : image.pixel(b, i);
        sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
               std::abs(qBlue(p) - qBlue(q));
    }
    return sum / n;
}

TEST(ModernBackground, TileWrapsWithoutASeam) {
    const QImage tile = loadImage("images/modern_bg.bmp");
    ASSERT_EQ(tile.size(), QSize(100, 100));
    for (const bool rows : {false, true}) {
        double interior = 0;
        for (int i = 0; i + 1 < 100; ++i) {
            interior += meanColumnDifference(tile, i, i + 1, rows);
        }
        interior /= 99;
        const double wrap = meanColumnDifference(tile, 99, 0, rows);
        EXPECT_LE(wrap, interior * 1.5) << (rows ? "top/bottom" : "left/right") << " seam";
    }
}

TEST(ModernBackground, IsDarkBlue) {
    const QImage tile = loadImage("images/modern_bg.bmp");
    const MeanColour mean = meanOfDrawn(tile, 0x1000000); // no key: every pixel counts
    EXPECT_GT(mean.b, mean.g + 20);
    EXPECT_GT(mean.g, mean.r);
    EXPECT_LT(mean.r + mean.g + mean.b, 3 * 60);
}

} // namespace
