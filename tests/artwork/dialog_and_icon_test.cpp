// The dialogs' background and the desktop icons.
#include "artwork_files.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The dialog background must be a 128 x 128 three-component JPEG whose pixels are dim, even and
// grey.
TEST(DialogBackground, IsACalmMidToDarkGreyColourJpeg) {
    const auto frame = artwork::parseJpegFrame(artwork::readBytes("dialog/metal.jpg"));
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, 128);
    EXPECT_EQ(frame->height, 128);
    EXPECT_EQ(frame->components, 3);

    const QImage metal = artwork::loadImage("dialog/metal.jpg");
    ASSERT_EQ(metal.size(), QSize(128, 128));
    double sum = 0;
    double squares = 0;
    double tint = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const QRgb p = metal.pixel(x, y);
            // The grey level is the mean of the three channels; its sum and sum of squares give
            // the mean and the spread.
            const double grey = (qRed(p) + qGreen(p) + qBlue(p)) / 3.0;
            sum += grey;
            squares += grey * grey;
            // Tint compares only red against blue; green is not checked.
            tint += std::abs(qRed(p) - qBlue(p));
        }
    }
    const double n = 128.0 * 128.0;
    const double mean = sum / n;
    // The standard deviation is the square root of the mean square minus the squared mean, so a
    // flat image gives 0.
    const double spread = std::sqrt(squares / n - mean * mean);
    // Silver (192) text goes on it, so it must stay well below that and not be busy.
    EXPECT_GT(mean, 50.0);
    EXPECT_LT(mean, 130.0);
    EXPECT_LT(spread, 25.0);
    EXPECT_LT(tint / n, 15.0) << "not grey";
}

// The parameter is the icon's edge length in pixels.
class Icon : public testing::TestWithParam<int> {};

TEST_P(Icon, IsTheBadgeOnATransparentSquare) {
    const int size = GetParam();
    // For example, size 48 reads "icons/zabblo-48.png".
    const std::string file = "icons/zabblo-" + std::to_string(size) + ".png";
    const QImage icon = artwork::loadImage(file.c_str());
    ASSERT_EQ(icon.size(), QSize(size, size)) << file;
    ASSERT_TRUE(icon.hasAlphaChannel()) << file;
    // All four corners must be fully transparent and the centre fully opaque.
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(size - 1, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(0, size - 1)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Icon, testing::Values(16, 32, 48, 64, 128, 256));

// This only looks for the opening and closing tags and the 256 x 256 viewBox; the file is not
// parsed as XML.
TEST(Icon, ScalableVersionIsAnSvgDocument) {
    const auto bytes = artwork::readBytes("icons/zabblo.svg");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("viewBox=\"0 0 256 256\""), std::string::npos);
    EXPECT_NE(text.find("</svg>"), std::string::npos);
}

} // namespace
