// The two faces of the main window. Hovering copies hot-spot rectangles from the
// highlighted face onto the normal one, so any difference outside the button strip
// would show up as a flickering patch.
#include "artwork_files.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A QRect built from two corner points includes both, so the strip covers x 136..535 and y 64..87,
// which is 400 by 24 pixels. Only pixels inside it may differ between the two faces.
constexpr QRect kStrip(QPoint(136, 64), QPoint(535, 87));
constexpr QRect kBlackMiddle(QPoint(70, 88), QPoint(771, 437));
// Spans 690 by 338 pixels and is checked for near-black along with the rim bands below.
constexpr QRect kPlayArea(QPoint(77, 93), QPoint(766, 430));

class SkinFaces : public testing::Test {
protected:
    void SetUp() override {
        // Both faces are converted to the same 32-bit format so their pixel() values can be
        // compared directly, pixel by pixel.
        on_ = artwork::loadImage("skin/skin_on.jpg").convertToFormat(QImage::Format_RGB32);
        off_ = artwork::loadImage("skin/skin_off.jpg").convertToFormat(QImage::Format_RGB32);
        mask_ = artwork::loadImage("skin/skin_mask.bmp");
        // A failed size check in SetUp stops the test before its body, whose loops index fixed 846
        // by 480 coordinates.
        ASSERT_EQ(on_.size(), QSize(846, 480));
        ASSERT_EQ(off_.size(), QSize(846, 480));
        ASSERT_EQ(mask_.size(), QSize(846, 480));
    }

    // Rec. 601 luma weights give a value from 0 to 255: white gives 255, and pure red gives 0.299
    // * 255 = 76.245.
    static double luminance(QRgb p) {
        return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
    }

    // QRect bounds are inclusive and width() is right minus left plus one, so the divisor equals
    // the number of pixels summed. For kStrip that is 400 * 24 = 9600.
    static double meanLuminance(const QImage& image, const QRect& area) {
        double sum = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                sum += luminance(image.pixel(x, y));
            }
        }
        return sum / (area.width() * area.height());
    }

    QImage on_;
    QImage off_;
    QImage mask_;
};

TEST(SkinFiles, AreBaselineColourJpegsWithFullChroma) {
    for (const char* file : {"skin/skin_on.jpg", "skin/skin_off.jpg"}) {
        const auto frame = artwork::parseJpegFrame(artwork::readBytes(file));
        ASSERT_TRUE(frame.has_value()) << file;
        EXPECT_TRUE(frame->baseline) << file;
        EXPECT_EQ(frame->width, 846) << file;
        EXPECT_EQ(frame->height, 480) << file;
        EXPECT_EQ(frame->components, 3) << file;
        EXPECT_TRUE(frame->fullChroma) << file << " is chroma subsampled";
    }
}

// Every differing pixel outside the strip is counted instead of failing at the first one, so the
// failure reports how many there are.
TEST_F(SkinFaces, IdenticalOutsideTheButtonStrip) {
    int differing = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 846; ++x) {
            if (!kStrip.contains(x, y) && on_.pixel(x, y) != off_.pixel(x, y)) {
                ++differing;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(SkinFaces, EachButtonChangesCentredUnderItsHotSpotAndGetsDarker) {
    const char* names[] = {"NEW", "OPTION", "ABORT", "QUIT"};
    // Hot spots are 100 pixels wide and start at x 130: index 0 covers 130..229 with centre 180,
    // and index 3 starts at 430 with centre 480.
    for (int index = 0; index < 4; ++index) {
        const int hotLeft = 130 + 100 * index;
        const double hotCentre = hotLeft + 50;
        double sumX = 0;
        int count = 0;
        for (int y = kStrip.top(); y <= kStrip.bottom(); ++y) {
            // Both edge columns of a hot spot are skipped. The first button also starts at 136
            // rather than 131 because the strip begins there.
            for (int x = std::max(hotLeft + 1, kStrip.left()); x < hotLeft + 100; ++x) {
                // Only pixels whose luminance changes by more than 24 between the faces count
                // toward the centroid.
                if (std::abs(luminance(on_.pixel(x, y)) - luminance(off_.pixel(x, y))) > 24) {
                    sumX += x;
                    ++count;
                }
            }
        }
        // The ASSERT ends the whole test at the first weak button, so later buttons go unchecked.
        ASSERT_GT(count, 400) << names[index] << ": the faces hardly differ";
        EXPECT_NEAR(sumX / count, hotCentre, 4.0) << names[index] << " is not centred";

        // The box spans 81 by 15 pixels around the hot-spot centre; for index 0 it is x 140..220,
        // y 66..80. The off_ face must average more than 20 below on_.
        const QRect button(QPoint(int(hotCentre) - 40, 66), QPoint(int(hotCentre) + 40, 80));
        EXPECT_LT(meanLuminance(off_, button), meanLuminance(on_, button) - 20)
            << names[index] << " is not darker on the highlighted face";
    }
}

TEST_F(SkinFaces, MiddleIsBlackAndOutsideTheShapeIsBlack) {
    // The play surface covers most of the middle; the rim around it must be black too.
    const QRect rims[] = {QRect(QPoint(71, 110), QPoint(76, 420)),
                          QRect(QPoint(767, 110), QPoint(770, 420)),
                          QRect(QPoint(100, 89), QPoint(740, 92)),
                          QRect(QPoint(100, 431), QPoint(740, 436)), kPlayArea};
    for (const QRect& rim : rims) {
        EXPECT_LT(meanLuminance(on_, rim), 6.0) << "not black at " << rim.x() << "," << rim.y()
                                                << " " << rim.width() << "x" << rim.height();
    }
    double outside = 0;
    int count = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 846; ++x) {
            // Any non-zero colour in the mask marks a pixel outside the window shape, and those
            // pixels of the on face must average below 4.
            if (artwork::rgbAt(mask_, x, y) != 0) {
                outside += luminance(on_.pixel(x, y));
                ++count;
            }
        }
    }
    // Guards the division below against an all-black mask.
    ASSERT_GT(count, 0);
    EXPECT_LT(outside / count, 4.0);
}

TEST_F(SkinFaces, FrameIsGreyMetal) {
    const QRect frames[] = {QRect(QPoint(46, 100), QPoint(66, 420)),
                            QRect(QPoint(775, 100), QPoint(802, 420))};
    for (const QRect& frame : frames) {
        double r = 0, g = 0, b = 0;
        for (int y = frame.top(); y <= frame.bottom(); ++y) {
            for (int x = frame.left(); x <= frame.right(); ++x) {
                const QRgb p = on_.pixel(x, y);
                r += qRed(p);
                g += qGreen(p);
                b += qBlue(p);
            }
        }
        // The inclusive QRect size matches the loop bounds: 21 * 321 pixels for the left band and
        // 28 * 321 for the right.
        const double n = frame.width() * frame.height();
        EXPECT_GT(g / n, 70.0);
        EXPECT_LT(g / n, 210.0);
        // Green must be moderate and red and blue must be within 20 of each other on average.
        EXPECT_LT(std::abs(r / n - b / n), 20.0) << "frame is not grey";
    }
}

TEST_F(SkinFaces, EmblemIsAColourfulBadgeAtTheTopRight) {
    int colourful = 0;
    // The box spans x 601..679 and y 18..69, which is 79 * 52 = 4108 pixels.
    for (int y = 18; y < 70; ++y) {
        for (int x = 601; x < 680; ++x) {
            const QRgb p = on_.pixel(x, y);
            const int spread =
                std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
            // A pixel counts when its largest and smallest channels differ by more than 80. The
            // bool adds 0 or 1.
            colourful += spread > 80;
        }
    }
    // The badge is about 50 pixels across; grey metal has almost no colour.
    EXPECT_GT(colourful, 900);
}

} // namespace
