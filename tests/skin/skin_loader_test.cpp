// Loading the skin's pictures: the shipped faces and mask, JPEG decoding straight
// into RGB32, and every broken picture turned into an error that names it.
#include "test_pictures.h"
#include "ui/skin_loader.h"

#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using skin_test::EncodeJpeg;
using zabblo::DecodeBmp;
using zabblo::DecodeJpeg;
using zabblo::LoadResourceBitmap;

// A failed open is recorded as a test failure, but the call still goes on to read.
QByteArray ResourceBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The error's text, or "" when none was raised.
template <typename Load> std::string ErrorOf(Load load) {
    // Only std::runtime_error is caught; any other exception escapes and fails the test.
    try {
        load();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(LoadResourceBitmap, FacesDecodeToTheWindowSize) {
    // The faces are loaded with true and the mask with false. All three must be 846 by 480, and
    // the faces must also be RGB32.
    for (const char* name : {"skin_on", "skin_off"}) {
        const QImage face = LoadResourceBitmap(name, true);
        EXPECT_EQ(face.size(), QSize(846, 480)) << name;
        EXPECT_EQ(face.format(), QImage::Format_RGB32) << name;
    }
    EXPECT_EQ(LoadResourceBitmap("skin_mask", false).size(), QSize(846, 480));
}

// Qt's own JPEG reader decodes with libjpeg too: the same file must give the same
// picture, which catches a swapped byte order or a shifted row.
TEST(LoadResourceBitmap, FaceMatchesQtsReader) {
    const QImage ours = LoadResourceBitmap("skin_on", true);
    // The same resource file is decoded by Qt's own reader, then converted to RGB32 so that
    // pixel() reads both pictures alike.
    const QImage qts = QImage(":/skin/skin_on.jpg").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(qts.isNull());
    int worst = 0;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y);
            const QRgb b = qts.pixel(x, y);
            // Keeps the largest difference in any channel over the whole picture. The limit of 1
            // tolerates tiny decoder differences, while a swapped channel order or a shifted row
            // would exceed it by far.
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    }
    EXPECT_LE(worst, 1);
}

TEST(LoadResourceBitmap, MissingResourceIsAnErrorNamingIt) {
    EXPECT_NE(ErrorOf([] { LoadResourceBitmap("skin_none", true); }).find("skin_none"),
              std::string::npos);
    EXPECT_NE(ErrorOf([] { LoadResourceBitmap("skin_none", false); }).find("skin_none"),
              std::string::npos);
}

TEST(DecodeJpeg, ColoursLandInTheirChannels) {
    QImage blocks(32, 16, QImage::Format_RGB32);
    QPainter painter(&blocks);
    painter.fillRect(0, 0, 8, 16, QColor(255, 0, 0));
    painter.fillRect(8, 0, 8, 16, QColor(0, 255, 0));
    painter.fillRect(16, 0, 8, 16, QColor(0, 0, 255));
    // Each block is 8 pixels wide. The samples at x 3, 11, 19 and 27 sit mid-block, away from the
    // block edges where JPEG loss blurs neighbouring colours, and the slack of 4 allows for that
    // loss.
    painter.fillRect(24, 0, 8, 16, QColor(250, 160, 40));
    painter.end();
    const QImage decoded = DecodeJpeg(EncodeJpeg(blocks), "blocks");
    ASSERT_EQ(decoded.size(), blocks.size());
    ASSERT_EQ(decoded.format(), QImage::Format_RGB32);
    for (int x : {3, 11, 19, 27}) {
        const QRgb want = blocks.pixel(x, 8);
        const QRgb got = decoded.pixel(x, 8);
        EXPECT_NEAR(qRed(got), qRed(want), 4) << "x " << x;
        EXPECT_NEAR(qGreen(got), qGreen(want), 4) << "x " << x;
        EXPECT_NEAR(qBlue(got), qBlue(want), 4) << "x " << x;
        // An RGB32 result must be fully opaque.
        EXPECT_EQ(qAlpha(got), 255) << "x " << x;
    }
}

TEST(DecodeJpeg, StopsAfterTheTopRowsWhenAsked) {
    QImage picture(40, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgb(x * 6, y * 5, (x + y) * 3));
        }
    }
    const QByteArray bytes = EncodeJpeg(picture);
    const QImage whole = DecodeJpeg(bytes, "whole");
    // The third argument limits decoding to the top rows: 21 rows must equal the first 21 of the
    // whole picture. Asking for 100 rows of a 48-row picture gives the whole picture.
    const QImage top = DecodeJpeg(bytes, "top", 21);
    EXPECT_EQ(top, whole.copy(0, 0, 40, 21));
    EXPECT_EQ(DecodeJpeg(bytes, "more rows than it has", 100), whole);
}

TEST(DecodeJpeg, GreyPictureBecomesGreyRgb) {
    QImage grey(16, 8, QImage::Format_Grayscale8);
    grey.fill(90);
    // A one-channel JPEG is widened to equal red, green and blue. A grey of 90 may come back as
    // 89..91.
    const QImage decoded = DecodeJpeg(EncodeJpeg(grey), "grey");
    ASSERT_EQ(decoded.format(), QImage::Format_RGB32);
    const QRgb pixel = decoded.pixel(5, 5);
    EXPECT_NEAR(qRed(pixel), 90, 1);
    EXPECT_EQ(qRed(pixel), qGreen(pixel));
    EXPECT_EQ(qGreen(pixel), qBlue(pixel));
}

struct BrokenJpeg {
    const char* what;
    std::function<QByteArray(const QByteArray& whole)> make;
    // Only a fragment is matched, so the test does not depend on libjpeg's exact wording.
    const char* libjpegSays; // part of libjpeg's message
    friend void PrintTo(const BrokenJpeg& c, std::ostream* out) { *out << c.what; }
};

class BrokenJpegs : public testing::TestWithParam<BrokenJpeg> {};

TEST_P(BrokenJpegs, RaiseAnErrorWithThePictureAndLibjpegsMessage) {
    const QByteArray whole = ResourceBytes(":/skin/skin_on.jpg");
    const std::string error =
        ErrorOf([&] { DecodeJpeg(GetParam().make(whole), QStringLiteral("skin_on")); });
    ASSERT_FALSE(error.empty()) << GetParam().what;
    EXPECT_NE(error.find("skin_on"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().libjpegSays), std::string::npos) << error;
}

// An empty input, a non-JPEG start, truncations and corrupt scan data each go down a different
// failure path in libjpeg. Where the exact message varies, the test only requires the word JPEG.
INSTANTIATE_TEST_SUITE_P(
    Pictures, BrokenJpegs,
    testing::Values(
        BrokenJpeg{"empty", [](const QByteArray&) { return QByteArray(); }, "Empty input"},
        BrokenJpeg{
            "garbage",
            [](const QByteArray&) { return QByteArray("\x13\x37 not a picture at all", 24); },
            "Not a JPEG file"},
        BrokenJpeg{"a BMP file",
                   [](const QByteArray&) { return ResourceBytes(":/skin/skin_mask.bmp"); },
                   "Not a JPEG file"},
        BrokenJpeg{"start marker only", [](const QByteArray& w) { return w.left(2); }, "JPEG"},
        BrokenJpeg{"cut in the headers", [](const QByteArray& w) { return w.left(120); }, "JPEG"},
        BrokenJpeg{"cut in half", [](const QByteArray& w) { return w.left(w.size() / 2); },
                   "Premature end of JPEG file"},
        BrokenJpeg{"end marker missing", [](const QByteArray& w) { return w.left(w.size() - 2); },
                   "Premature end of JPEG file"},
        BrokenJpeg{"scrambled scan data",
                   [](const QByteArray& w) {
                       // 400 bytes from one third of the file onward become 0xFF, which corrupts
                       // the data past the headers.
                       QByteArray scrambled = w;
                       for (qsizetype i = w.size() / 3; i < w.size() / 3 + 400; ++i) {
                           scrambled[i] = char(0xFF);
                       }
                       return scrambled;
                   },
                   "JPEG"}));

// A corrupt header may claim a huge picture; it is refused instead of allocated.
TEST(DecodeJpeg, RefusesHugeClaimedSize) {
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    QByteArray bytes = EncodeJpeg(small);
    // 0xFFC0 is the baseline frame marker. It cannot sit at offset 0, where the start-of-image
    // marker is.
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    ASSERT_GT(frame, 0);
    // Marker, length, precision, then height and width, big-endian.
    for (qsizetype i = frame + 5; i < frame + 9; ++i) {
        // Height and width both become 0xFDFD, that is 64989 each, or about 4.2 billion pixels.
        // Decoding must refuse this before allocating.
        bytes[i] = char(0xFD);
    }
    const std::string error = ErrorOf([&] { DecodeJpeg(bytes, "huge"); });
    EXPECT_NE(error.find("huge"), std::string::npos) << error;
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(DecodeBmp, GarbageIsAnErrorNamingThePicture) {
    // A "BM" start followed by nonsense must still produce an error that names the picture.
    const std::string error = ErrorOf([] { DecodeBmp(QByteArray("BM nonsense"), "skin_mask"); });
    EXPECT_NE(error.find("skin_mask"), std::string::npos) << error;
}

} // namespace
