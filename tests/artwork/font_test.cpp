// The status-text font: cell p - 1 of the sheet holds the p-th character of the alphabet
// below, and black is see-through, so every other cell must be pure black.
#include "artwork_files.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

// The index is the cell number. The spaces at 26 to 30 and from 44 to the end mark cells that hold
// no glyph.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ     0123456789...               ";
// The 440 x 88 sheet is 20 columns by 4 rows of 22-pixel cells, which makes 80 cells.
constexpr int kCell = 22;
constexpr int kColumns = 20;
constexpr int kCells = 80;

class FontSheet : public testing::Test {
protected:
    void SetUp() override {
        sheet_ = artwork::loadImage("images/bonkfont.bmp");
        ASSERT_EQ(sheet_.size(), QSize(440, 88));
    }

    // Cells run row by row: cell 41 is column 1, row 2, so its top left is pixel (22, 44).
    QRgb at(int cell, int x, int y) const {
        return sheet_.pixel((cell % kColumns) * kCell + x, (cell / kColumns) * kCell + y);
    }

    int drawnPixels(int cell) const {
        int count = 0;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                // Any non-black colour counts as drawn, because alpha is masked off.
                count += (at(cell, x, y) & 0xFFFFFFu) != 0;
            }
        }
        return count;
    }

    static bool hasGlyph(int cell) {
        // Cells 59 to 79 lie beyond the alphabet, so they have no glyph.
        return cell < static_cast<int>(kAlphabet.size()) && kAlphabet[cell] != ' ';
    }

    QImage sheet_;
};

TEST_F(FontSheet, AlphabetHasTheExpectedLayout) {
    // 26 letters, 5 spaces, 10 digits, 3 full stops and 15 spaces make 59.
    ASSERT_EQ(kAlphabet.size(), 59u);
    EXPECT_EQ(kAlphabet.find('A'), 0u);
    EXPECT_EQ(kAlphabet.find('0'), 31u);
    EXPECT_EQ(kAlphabet.find('.'), 41u);
}

TEST_F(FontSheet, GlyphCellsAreDrawnAndAllOthersArePureBlack) {
    for (int cell = 0; cell < kCells; ++cell) {
        const int drawn = drawnPixels(cell);
        if (hasGlyph(cell)) {
            // A glyph needs more than 20 drawn pixels, so a stray dot does not pass as one.
            EXPECT_GT(drawn, 20) << "cell " << cell << " ('" << kAlphabet[cell] << "') is empty";
        } else {
            EXPECT_EQ(drawn, 0) << "cell " << cell << " should be blank";
        }
    }
}

TEST_F(FontSheet, FullStopsAreSmallerThanEveryLetterAndDigit) {
    // Cells 41 to 43 are the three full stops, compared with every letter and digit before them.
    for (const int dot : {41, 42, 43}) {
        const int dotSize = drawnPixels(dot);
        ASSERT_GT(dotSize, 0);
        for (int cell = 0; cell < 41; ++cell) {
            if (hasGlyph(cell)) {
                // Each full stop must have fewer drawn pixels than a third of each letter's count,
                // rounded down.
                EXPECT_LT(dotSize, drawnPixels(cell) / 3)
                    << "cell " << dot << " vs " << kAlphabet[cell];
            }
        }
    }
}

TEST_F(FontSheet, NeighbouringGlyphsNeverTouch) {
    // Glyphs are drawn at a 22-pixel pitch, so the outer columns of every cell stay black.
    for (int cell = 0; cell < kCells; ++cell) {
        for (int y = 0; y < kCell; ++y) {
            // Column 0 and column 21 of every cell must stay black.
            EXPECT_EQ(at(cell, 0, y) & 0xFFFFFFu, 0u) << "cell " << cell << " left edge, row " << y;
            EXPECT_EQ(at(cell, kCell - 1, y) & 0xFFFFFFu, 0u)
                << "cell " << cell << " right edge, row " << y;
        }
    }
}

TEST_F(FontSheet, LettersAndDigitsAreOrangeAndDistinct) {
    for (int cell = 0; cell < 41; ++cell) {
        if (!hasGlyph(cell)) {
            continue;
        }
        double r = 0, g = 0, b = 0;
        int bright = 0;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const QRgb p = at(cell, x, y);
                // Only strongly red pixels count, so the black background does not dilute the
                // averages.
                if (qRed(p) > 128) {
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                    ++bright;
                }
            }
        }
        ASSERT_GT(bright, 0) << kAlphabet[cell];
        // Mean red must exceed mean green by 30, and mean green must exceed mean blue by 30.
        EXPECT_GT(r / bright, g / bright + 30) << "'" << kAlphabet[cell] << "' is not orange";
        EXPECT_GT(g / bright, b / bright + 30) << "'" << kAlphabet[cell] << "' is not orange";

        // Each glyph is compared pixel by pixel, alpha included, with every earlier glyph,
        // stopping at the first difference.
        for (int other = 0; other < cell; ++other) {
            if (!hasGlyph(other)) {
                continue;
            }
            bool same = true;
            for (int y = 0; y < kCell && same; ++y) {
                for (int x = 0; x < kCell && same; ++x) {
                    same = at(cell, x, y) == at(other, x, y);
                }
            }
            EXPECT_FALSE(same) << "'" << kAlphabet[cell] << "' and '" << kAlphabet[other]
                               << "' look the same";
        }
    }
}

} // namespace
