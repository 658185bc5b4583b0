// Every BMP must be a plain file that any reader takes the same way: BITMAPINFOHEADER,
// bottom-up rows, no compression, and the bit depth and size the game expects.
#include "artwork_files.h"

#include <gtest/gtest.h>

namespace {

// One shipped bitmap, with the size and bit depth the game expects of it.
struct BmpCase {
    const char* file;
    int width;
    int height;
    int bitCount;
};

class BmpFormat : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpFormat, HeaderMatchesTheExpectedLayout) {
    const BmpCase& c = GetParam();
    const auto bytes = artwork::readBytes(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file << " is missing";
    const auto header = artwork::parseBmpHeader(bytes);
    ASSERT_TRUE(header.has_value()) << c.file << " is not a BMP file";

    EXPECT_EQ(header->infoSize, 40u) << "not a BITMAPINFOHEADER";
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.height) << "rows must be stored bottom-up";
    EXPECT_EQ(header->planes, 1);
    EXPECT_EQ(header->bitCount, c.bitCount);
    EXPECT_EQ(header->compression, 0u) << "must be uncompressed";
    // The size recorded in the header must be the file's real size.
    EXPECT_EQ(header->fileSize, bytes.size());

    // Rows are padded to 4 bytes. The 12-pixel ball at 24 bits needs 288 bits, (288 + 31) / 32 = 9
    // words, so 36 bytes per row; the 846-pixel mask at 1 bit rounds 846 bits up to 108 bytes.
    const std::size_t rowBytes = ((std::size_t(c.width) * c.bitCount + 31) / 32) * 4;
    // The pixel data must run exactly to the end of the file.
    EXPECT_EQ(bytes.size() - header->pixelOffset, rowBytes * c.height);

    // Qt must agree on the size as well.
    const QImage image = artwork::loadImage(c.file);
    ASSERT_FALSE(image.isNull()) << "Qt cannot read " << c.file;
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(ShippedBitmaps, BmpFormat,
                         testing::Values(BmpCase{"images/modern_ball.bmp", 12, 12, 24},
                                         BmpCase{"images/modern_panel.bmp", 12, 107, 24},
                                         BmpCase{"images/modern_bg.bmp", 100, 100, 24},
                                         BmpCase{"images/classic_panel.bmp", 12, 107, 24},
                                         BmpCase{"images/classic_ball.bmp", 12, 12, 24},
                                         BmpCase{"images/classic_bg.bmp", 700, 350, 24},
                                         BmpCase{"images/bonkfont.bmp", 440, 88, 24},
                                         BmpCase{"skin/skin_mask.bmp", 846, 480, 1}),
                         [](const testing::TestParamInfo<BmpCase>& info) {
                             // Test names come from the file name, so "images/modern_ball.bmp"
                             // becomes "modern_ball".
                             std::string name = info.param.file;
                             name = name.substr(name.find('/') + 1);
                             return name.substr(0, name.find('.'));
                         });

// In the 1-bit mask, pixel value 0 must map to black and value 1 to white.
TEST(BmpFormat, MaskPaletteIsBlackThenWhite) {
    const auto bytes = artwork::readBytes("skin/skin_mask.bmp");
    const auto header = artwork::parseBmpHeader(bytes);
    ASSERT_TRUE(header.has_value());
    // There must be room for both 4-byte palette entries after the 14-byte file header and the
    // 40-byte info header.
    ASSERT_GE(header->pixelOffset, 14u + 40u + 8u);
    const std::size_t palette = 14 + header->infoSize;
    // A value of 0 means a 1-bit bitmap uses both of its possible entries.
    EXPECT_TRUE(header->coloursUsed == 0 || header->coloursUsed == 2);
    // Entries are blue, green, red, reserved.
    EXPECT_EQ(bytes[palette + 0], 0);
    EXPECT_EQ(bytes[palette + 1], 0);
    EXPECT_EQ(bytes[palette + 2], 0);
    // The second entry starts 4 bytes on; reserved bytes 3 and 7 go unchecked.
    EXPECT_EQ(bytes[palette + 4], 255);
    EXPECT_EQ(bytes[palette + 5], 255);
    EXPECT_EQ(bytes[palette + 6], 255);
}

} // namespace
