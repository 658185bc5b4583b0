/*
 * Builds test pictures and compares them for the skin tests. Text rows become black-and-white
 * pictures, and pictures become JPEG bytes through libjpeg's in-memory destination. Two
 * position-coded faces differ only in blue, so a pixel copied from the wrong face or place is
 * visible. FirstDifference scans a rectangle row by row and reports the first mismatching pixel as
 * text, so expecting an empty string passes exactly when the area agrees. The functions share no
 * state and may be called in any order.
 */
#include "test_pictures.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>
#include <vector>

namespace skin_test {

QImage PictureFromText(const QStringList& rows) {
    // Width comes from the first row, so rows must be non-empty and every row at least as long as
    // the first, since rows[y][x] is read for each x below that width.
    QImage picture(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, rows[y][x] == QLatin1Char('#') ? 0xFF000000u : 0xFFFFFFFFu);
        }
    }
    return picture;
}

QByteArray EncodeJpeg(const QImage& picture, int quality) {
    const bool gray = picture.format() == QImage::Format_Grayscale8;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    info.input_components = gray ? 1 : 3;
    info.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // The scratch row holds three bytes per pixel; for grayscale it goes unused because the
    // picture's own scan line is handed over directly.
    std::vector<unsigned char> row(std::size_t(picture.width()) * 3);
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        JSAMPROW rowPointer = row.data();
        if (gray) {
            // A Grayscale8 scan line already holds one byte per pixel; const_cast is needed only
            // because JSAMPROW is non-const.
            rowPointer = const_cast<unsigned char*>(picture.constScanLine(y));
        } else {
            for (int x = 0; x < picture.width(); ++x) {
                // pixel() yields QRgb for any format, so every non-grayscale picture is written as
                // RGB; a 2x1 picture fills row bytes 0 to 5.
                const QRgb pixel = picture.pixel(x, y);
                row[std::size_t(x) * 3] = static_cast<unsigned char>(qRed(pixel));
                row[std::size_t(x) * 3 + 1] = static_cast<unsigned char>(qGreen(pixel));
                row[std::size_t(x) * 3 + 2] = static_cast<unsigned char>(qBlue(pixel));
            }
        }
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocated buffer with malloc, so the bytes are copied into the QByteArray
    // before the buffer is freed.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

namespace {

QImage PositionFace(QSize size, int blue) {
    QImage face(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Red is x modulo 256, and green is shifted by 37 for every 256 columns, so positions
            // 256 columns apart still differ: (0,0) has green 0, but (256,0) has green 37.
            face.setPixel(x, y, qRgb(x % 256, (y + x / 256 * 37) % 256, blue));
        }
    }
    return face;
}

} // namespace

QImage NormalFace(QSize size) {
    return PositionFace(size, 0);
}

QImage HighlightedFace(QSize size) {
    return PositionFace(size, 255);
}

QString FirstDifference(const QImage& actual, const QImage& expected, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                // Pixels print in base 16 in a field of eight; opaque pixels fill it, for example
                // ff000000 for black.
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
            }
        }
    }
    // An empty area never enters the loops and so also yields the empty string.
    return QString();
}

} // namespace skin_test
