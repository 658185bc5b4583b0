// The window's shape: black is inside. The region is built row by row, one rectangle per
// run of black pixels, so the shape must give exactly one run on each of rows 18..460.
#include "artwork_files.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct PixelRun {
    int left = -1;
    int right = -1; // inclusive
};

class SkinMask : public testing::Test {
protected:
    void SetUp() override {
        mask_ = artwork::loadImage("skin/skin_mask.bmp");
        ASSERT_EQ(mask_.size(), QSize(846, 480));
    }

    bool inside(int x, int y) const { return (mask_.pixel(x, y) & 0xFFFFFFu) == 0; }

    std::vector<PixelRun> runs(int y) const {
        std::vector<PixelRun> result;
        for (int x = 0; x < mask_.width(); ++x) {
            if (!inside(x, y)) {
                continue;
            }
            if (result.empty() || result.back().right != x - 1) {
                result.push_back({x, x});
            } else {
                result.back().right = x;
            }
        }
        return result;
    }

    QImage mask_;
};

TEST_F(SkinMask, OnlyBlackAndWhite) {
    for (int y = 0; y < mask_.height(); ++y) {
        for (int x = 0; x < mask_.width(); ++x) {
            const std::uint32_t c = artwork::rgbAt(mask_, x, y);
            ASSERT_TRUE(c == 0 || c == 0xFFFFFF) << x << "," << y;
        }
    }
}

TEST_F(SkinMask, RowsEighteenToFourHundredSixtyHoldOneRunEach) {
    int leftmost = 846;
    int rightmost = -1;
    int rows = 0;
    for (int y = 0; y < mask_.height(); ++y) {
        const std::vector<PixelRun> row = runs(y);
        if (y < 18 || y > 460) {
            EXPECT_TRUE(row.empty()) << "row " << y << " must be outside the window";
            continue;
        }
        ASSERT_EQ(row.size(), 1u) << "row " << y;
        leftmost = std::min(leftmost, row.front().left);
        rightmost = std::max(rightmost, row.front().right);
        ++rows;
    }
    EXPECT_EQ(rows, 443);
    EXPECT_EQ(leftmost, 43);
    EXPECT_EQ(rightmost, 805);
}

TEST_F(SkinMask, ContainsThePlayArea) {
    for (int y = 93; y <= 430; ++y) {
        for (int x = 77; x <= 766; ++x) {
            ASSERT_TRUE(inside(x, y)) << "play area pixel " << x << "," << y << " is outside";
        }
    }
}

TEST_F(SkinMask, ContainsTheHotSpots) {
    struct HotSpot {
        const char* name;
        int left, top, width, height;
    };
    const HotSpot spots[] = {{"NEW", 130, 60, 100, 25},
                             {"OPTION", 230, 60, 100, 25},
                             {"ABORT", 330, 60, 100, 25},
                             {"QUIT", 430, 60, 100, 25},
                             {"WEB", 600, 5, 80, 65}};
    for (const HotSpot& spot : spots) {
        // Hit tests are strict on all four edges. The window's first row is 18, so the
        // WEB spot's rows above it are off the window by design; everything below counts.
        for (int y = std::max(spot.top + 1, 18); y < spot.top + spot.height; ++y) {
            for (int x = spot.left + 1; x < spot.left + spot.width; ++x) {
                ASSERT_TRUE(inside(x, y))
                    << spot.name << " pixel " << x << "," << y << " is outside";
            }
        }
    }
}

} // namespace
