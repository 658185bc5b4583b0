// The window's shape: the region of all pixels that do not match the key colour,
// built row by row from one-row rectangles and joined in chunks.
#include "test_pictures.h"
#include "ui/region_from_bitmap.h"
#include "ui/skin_loader.h"

#include <gtest/gtest.h>

namespace {

using skin_test::PictureFromText;
using zabblo::BitmapRegion;
using zabblo::RegionBounds;
using zabblo::RegionFromBitmap;

// Pixels matching this key colour fall outside the region.
constexpr QRgb kWhiteKey = 0xFFFFFF;
// Each channel matches from the key up to key plus this amount, capped at 255. With the white key
// the range is 255..255, so only pure white is cut away.
constexpr QRgb kMaskTolerance = 0x101010;

// Every pixel is in the region exactly when `inside` says so.
void ExpectRegionCovers(const QRegion& region, const QImage& picture,
                        const std::function<bool(int, int)>& inside) {
    // The walk starts at -1 and ends one past the width and height, so it also checks a one-pixel
    // ring around the picture, which must stay outside the region.
    for (int y = -1; y <= picture.height(); ++y) {
        for (int x = -1; x <= picture.width(); ++x) {
            const bool expected =
                x >= 0 && y >= 0 && x < picture.width() && y < picture.height() && inside(x, y);
            ASSERT_EQ(region.contains(QPoint(x, y)), expected) << "at " << x << ", " << y;
        }
    }
}

bool IsBlack(const QImage& picture, int x, int y) {
    // Alpha is masked off so that opaque black and alpha-free black compare the same.
    return (picture.pixel(x, y) & 0xFFFFFF) == 0;
}

TEST(RegionFromBitmap, AllWhiteGivesAnEmptyRegion) {
    QImage white(40, 30, QImage::Format_RGB32);
    white.fill(Qt::white);
    const BitmapRegion built = RegionFromBitmap(white, kWhiteKey, kMaskTolerance);
    EXPECT_TRUE(built.region.isEmpty());
    EXPECT_EQ(built.rectangles, 0);
    // Even with nothing to join, one chunk is counted.
    EXPECT_EQ(built.chunks, 1);
}

TEST(RegionFromBitmap, NullPictureGivesAnEmptyRegion) {
    const BitmapRegion built = RegionFromBitmap(QImage(), kWhiteKey, kMaskTolerance);
    EXPECT_TRUE(built.region.isEmpty());
    EXPECT_EQ(built.rectangles, 0);
}

// The mask is a 1-bit picture; the walk must read every pixel format the same way.
class AllBlack : public testing::TestWithParam<QImage::Format> {};

TEST_P(AllBlack, GivesTheFullRectangleOneRowAtATime) {
    QImage black(37, 11, GetParam());
    if (GetParam() == QImage::Format_Mono || GetParam() == QImage::Format_Indexed8) {
        // Mono and Indexed8 pictures need a colour table. Index 0 is black, so fill(0) paints
        // every pixel black.
        black.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        black.fill(0);
    } else {
        black.fill(Qt::black);
    }
    const BitmapRegion built = RegionFromBitmap(black, kWhiteKey, kMaskTolerance);
    // An empty xor means the two areas are equal, however Qt splits them into rectangles.
    EXPECT_TRUE(built.region.xored(QRegion(0, 0, 37, 11)).isEmpty());
    // One rectangle per row, since each of the 11 rows is one run of 37 black pixels.
    EXPECT_EQ(built.rectangles, 11);
    EXPECT_EQ(built.bounds, (RegionBounds{0, 0, 37, 11}));
}

INSTANTIATE_TEST_SUITE_P(Formats, AllBlack,
                         testing::Values(QImage::Format_RGB32, QImage::Format_ARGB32,
                                         QImage::Format_RGB888, QImage::Format_Mono,
                                         QImage::Format_Indexed8));

TEST(RegionFromBitmap, ShapeWithHolesKeepsExactlyItsBlackPixels) {
    const QImage shape = PictureFromText({
        "..........",
        ".###..###.",
        ".#.#..#.#.",
        ".###..###.",
        "..........",
        "##########",
        "#........#",
        "##.####.##",
    });
    const BitmapRegion built = RegionFromBitmap(shape, kWhiteKey, kMaskTolerance);
    ExpectRegionCovers(built.region, shape, [&](int x, int y) { return IsBlack(shape, x, y); });
    // Runs per row, top to bottom: 0, 2, 4, 2, 0, 1, 2, 3. Rows 0 and 4 have no black and add
    // nothing.
    EXPECT_EQ(built.rectangles, 2 + 4 + 2 + 1 + 2 + 3);
    // Bounds read as left, top, then one past the rightmost and lowest black pixel. Black spans x
    // 0..9 and y 1..7, which gives {0, 1, 10, 8}.
    EXPECT_EQ(built.bounds, (RegionBounds{0, 1, 10, 8}));
    EXPECT_EQ(built.chunks, 1);
}

struct ChunkCase {
    int runsPerRow;
    int rows;
    // 1999 rectangles give one chunk. Exactly 2000 give two, because a rest chunk follows even
    // when it is empty. 2550 give two, and 4080 give three.
    int chunks; // whole chunks of 2000, then always the rest
    friend void PrintTo(const ChunkCase& c, std::ostream* out) {
        *out << c.runsPerRow << " runs x " << c.rows << " rows";
    }
};

class Chunks : public testing::TestWithParam<ChunkCase> {};

// Black and white columns alternate, so each row holds `runsPerRow` runs of one pixel.
TEST_P(Chunks, JoinPartialRegionsOfAtMostTwoThousandRectangles) {
    const ChunkCase c = GetParam();
    QImage stripes(2 * c.runsPerRow, c.rows, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y) {
        for (int x = 0; x < stripes.width(); ++x) {
            // Even columns are black and odd ones white, so the last column, at 2 * runsPerRow -
            // 1, is white. That is why the bounds end there.
            stripes.setPixel(x, y, x % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu);
        }
    }
    const BitmapRegion built = RegionFromBitmap(stripes, kWhiteKey, kMaskTolerance);
    EXPECT_EQ(built.rectangles, c.runsPerRow * c.rows);
    EXPECT_EQ(built.chunks, c.chunks);
    EXPECT_EQ(built.bounds, (RegionBounds{0, 0, 2 * c.runsPerRow - 1, c.rows}));
    ExpectRegionCovers(built.region, stripes, [](int x, int) { return x % 2 == 0; });
}

INSTANTIATE_TEST_SUITE_P(Sizes, Chunks,
                         testing::Values(ChunkCase{1, 1999, 1}, ChunkCase{40, 50, 2},
                                         ChunkCase{51, 50, 2}, ChunkCase{51, 80, 3}));

struct ToleranceCase {
    const char* what;
    QRgb key;
    QRgb tolerance;
    QRgb pixel;
    bool matches; // the pixel matches the key, so it lies outside the region
    friend void PrintTo(const ToleranceCase& c, std::ostream* out) { *out << c.what; }
};

class Tolerance : public testing::TestWithParam<ToleranceCase> {};

TEST_P(Tolerance, BoundsEachChannelFromKeyToKeyPlusTolerance) {
    const ToleranceCase c = GetParam();
    QImage picture(1, 1, QImage::Format_RGB32);
    // The pixel is written opaque, so only its colour channels take part in the match.
    picture.setPixel(0, 0, 0xFF000000u | c.pixel);
    const BitmapRegion built = RegionFromBitmap(picture, c.key, c.tolerance);
    EXPECT_EQ(built.region.contains(QPoint(0, 0)), !c.matches) << c.what;
}

// Only the red, green or blue byte set in the tolerance widens that channel, and never below the
// key: red 0x09 against key 0x0A stays unmatched. A bound of 0xFA + 0x10 stops at 255 instead of
// wrapping to a small value, so red 0x04 stays unmatched.
INSTANTIATE_TEST_SUITE_P(
    Channels, Tolerance,
    testing::Values(
        ToleranceCase{"key itself", 0x0A141E, 0x050000, 0x0A141E, true},
        ToleranceCase{"red at the upper bound", 0x0A141E, 0x050000, 0x0F141E, true},
        ToleranceCase{"red above", 0x0A141E, 0x050000, 0x10141E, false},
        ToleranceCase{"red below", 0x0A141E, 0x050000, 0x09141E, false},
        ToleranceCase{"green without tolerance", 0x0A141E, 0x050000, 0x0A151E, false},
        ToleranceCase{"blue without tolerance", 0x0A141E, 0x050000, 0x0A141F, false},
        ToleranceCase{"green within", 0x0A141E, 0x000300, 0x0A171E, true},
        ToleranceCase{"green above", 0x0A141E, 0x000300, 0x0A181E, false},
        ToleranceCase{"blue within", 0x0A141E, 0x000007, 0x0A1425, true},
        ToleranceCase{"blue above", 0x0A141E, 0x000007, 0x0A1426, false},
        ToleranceCase{"clamped at 255, top", 0xFAFAFA, 0x101010, 0xFFFFFF, true},
        ToleranceCase{"clamped, no wrap to low values", 0xFAFAFA, 0x101010, 0x04FAFA, false},
        ToleranceCase{"white key: near white is inside", 0xFFFFFF, 0x101010, 0xFEFFFF, false}));

TEST(RegionFromBitmap, ShippedMaskGivesOneRectanglePerRow) {
    const QImage mask = zabblo::LoadResourceBitmap("skin_mask", false);
    const BitmapRegion built = RegionFromBitmap(mask, kWhiteKey, kMaskTolerance);
    // The bounds span rows 18..460, which is 461 - 18 = 443 rows, so each mask row holds a single
    // black run.
    EXPECT_EQ(built.rectangles, 443);
    EXPECT_EQ(built.chunks, 1);
    EXPECT_EQ(built.bounds, (RegionBounds{43, 18, 806, 461}));
    ExpectRegionCovers(built.region, mask, [&](int x, int y) { return IsBlack(mask, x, y); });
}

} // namespace
