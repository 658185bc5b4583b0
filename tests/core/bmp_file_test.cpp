// BMP files read by our own decoder, checked against Qt's BMP reader.
#include "platform/core/bmp_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>
#include <string>

namespace zabblo {
namespace {

// A picture with a different colour at every pixel (as far as the format allows).
QImage Pattern(int width, int height, QImage::Format format) {
    // Built in RGB32 first. At x = 13, y = 7 the colour is (225, 115, 110), since 481 % 256 = 225,
    // 371 % 256 = 115 and (13 ^ 7) * 11 = 110.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x ^ y) * 11 % 256));
        }
    }
    // Threshold dithering maps each pixel to a palette colour without spreading error to its
    // neighbours.
    return format == QImage::Format_RGB32 ? picture
                                          : picture.convertToFormat(format, Qt::ThresholdDither);
}

QByteArray QtWritten(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void.
    EXPECT_TRUE(picture.save(&buffer, "BMP"));
    return bytes;
}

void Put32(QByteArray& bytes, int at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
}

// Rewrites a 24-bit file as 32 bits per pixel, or stored top-down.
QByteArray Rewritten(const QImage& picture, bool thirtyTwoBits, bool topDown) {
    const int bits = thirtyTwoBits ? 32 : 24;
    // Rows are padded to whole 32-bit words. For width 11, 24 bits give (264 + 31) / 32 * 4 = 36
    // bytes for 33 bytes of pixels; 32 bits give 44.
    const int stride = (picture.width() * bits + 31) / 32 * 4;
    // 54 bytes are the 14-byte file header plus the 40-byte info header. Zero-filling leaves
    // compression, palette counts and row padding at 0.
    QByteArray bytes(54 + stride * picture.height(), '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, quint32(bytes.size()));
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, quint32(picture.width()));
    // A negative height marks rows stored top-down; the conversion to quint32 keeps its
    // two's-complement bits.
    Put32(bytes, 22, quint32(topDown ? -picture.height() : picture.height()));
    qToLittleEndian(quint16(1), bytes.data() + 26);
    qToLittleEndian(quint16(bits), bytes.data() + 28);
    for (int y = 0; y < picture.height(); ++y) {
        // Bottom-up files store the picture's last row first.
        char* row = bytes.data() + 54 + stride * (topDown ? y : picture.height() - 1 - y);
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // With 32 bits, the fourth byte of each pixel stays 0.
            char* p = row + x * bits / 8;
            p[0] = char(qBlue(pixel));
            p[1] = char(qGreen(pixel));
            p[2] = char(qRed(pixel));
        }
    }
    return bytes;
}

void ExpectSamePicture(const QImage& ours, const QImage& qts) {
    ASSERT_FALSE(ours.isNull());
    ASSERT_FALSE(qts.isNull());
    // The format must match too, not only the colours, so the decoder has to pick the QImage
    // format Qt picks.
    EXPECT_EQ(ours.format(), qts.format());
    EXPECT_EQ(ours.convertToFormat(QImage::Format_RGB32),
              qts.convertToFormat(QImage::Format_RGB32));
}

TEST(BmpFile, ReadsWhatQtWritesAsQtReadsIt) {
    // Odd widths give rows padded to whole 32-bit words.
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_Indexed8, QImage::Format_Mono}) {
        for (const QSize size : {QSize(1, 1), QSize(13, 7), QSize(64, 3)}) {
            const QByteArray bytes = QtWritten(Pattern(size.width(), size.height(), format));
            SCOPED_TRACE(testing::Message()
                         << "format " << format << ", " << size.width() << "x" << size.height());
            ExpectSamePicture(DecodeBmpFile(bytes), QImage::fromData(bytes, "BMP"));
        }
    }
}

TEST(BmpFile, ReadsThirtyTwoBitAndTopDownFiles) {
    const QImage picture = Pattern(11, 5, QImage::Format_RGB32);
    for (const bool thirtyTwo : {false, true}) {
        for (const bool topDown : {false, true}) {
            const QImage decoded = DecodeBmpFile(Rewritten(picture, thirtyTwo, topDown));
            // Compared with the source picture itself, since these layouts are written by hand
            // rather than by Qt.
            EXPECT_EQ(decoded, picture) << "32 bits " << thirtyTwo << ", top-down " << topDown;
        }
    }
}

TEST(BmpFile, ReadsTheGamesPicturesAsQtDoes) {
    QStringList paths{":/skin/skin_mask.bmp"};
    for (const QString& name : QDir(":/images").entryList()) {
        paths.append(":/images/" + name);
    }
    // One skin mask plus seven files in the images folder; adding or removing a resource fails
    // here.
    EXPECT_EQ(paths.size(), 8);
    for (const QString& path : paths) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        SCOPED_TRACE(path.toStdString());
        ExpectSamePicture(DecodeBmpFile(bytes), QImage::fromData(bytes, "BMP"));
    }
}

// Whatever the decoder does not take up itself, such as a damaged file, ends with
// Qt's reader, which makes what it can of some of them.
TEST(BmpFile, DamagedFilesAreLeftToQtsReader) {
    const QByteArray good = QtWritten(Pattern(13, 7, QImage::Format_RGB32));
    QByteArray hugeWidth = good;
    Put32(hugeWidth, 18, 0x7fffffff);
    QByteArray pastTheEnd = good;
    // The pixel data offset points at the end of the file, so no pixel bytes follow it.
    Put32(pastTheEnd, 10, quint32(good.size()));
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("BM"), good.left(60), good.left(good.size() - 1), hugeWidth,
          pastTheEnd, QByteArray("GIF89a") + good.mid(6)}) {
        // The rows a damaged file lacks are not defined, so only the outcome is compared.
        const QImage ours = DecodeBmpFile(bytes);
        const QImage qts = QImage::fromData(bytes, "BMP");
        // Only nullness and size are compared, because rows missing from a damaged file are
        // undefined.
        EXPECT_EQ(ours.isNull(), qts.isNull()) << bytes.size() << " bytes";
        EXPECT_EQ(ours.size(), qts.size()) << bytes.size() << " bytes";
    }
    // This buffer must give a null image outright, independent of what Qt makes of it.
    EXPECT_TRUE(DecodeBmpFile(QByteArray("BM nonsense")).isNull());
}

} // namespace
} // namespace zabblo
