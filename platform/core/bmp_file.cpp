/*
 * Decodes uncompressed BMP files with 1, 4, 8, 24 or 32 bits per pixel itself, and hands
 * everything else to Qt's BMP reader. Every header field, the palette and the pixel area are
 * checked against the byte array through Reader before any pixel is read. Bottom-up files are
 * flipped into top-to-bottom rows. Palette formats become Mono or Indexed8 images with the file's
 * colour table, and the others become RGB32.
 */
#include "platform/core/bmp_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace zabblo {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;
// Anything larger is left to Qt's reader, which has its own limits.
constexpr qint64 kMaxPixels = qint64(1) << 26;

class Reader {
public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}
    bool Has(qsizetype at, qsizetype size) const {
        // Comparing size with the remaining bytes avoids computing at + size, so the sum cannot
        // overflow. Has(at, 0) is still true when at equals the size.
        return at >= 0 && size >= 0 && at <= bytes_.size() && size <= bytes_.size() - at;
    }
    std::uint32_t U32(qsizetype at) const { return U16(at) | std::uint32_t(U16(at + 2)) << 16; }
    // Values are little-endian: the byte at `at` is the low one.
    std::uint16_t U16(qsizetype at) const { return std::uint16_t(U8(at) | U8(at + 1) << 8); }
    std::uint8_t U8(qsizetype at) const { return std::uint8_t(bytes_[at]); }

private:
    QByteArrayView bytes_;
};

std::optional<QImage> DecodeUncompressed(QByteArrayView bytes) {
    const Reader in(bytes);
    if (!in.Has(0, kFileHeaderSize + kInfoHeaderSize) || in.U8(0) != 'B' || in.U8(1) != 'M') {
        return std::nullopt;
    }
    const std::uint32_t dataOffset = in.U32(10);
    const std::uint32_t headerSize = in.U32(14);
    const auto width = qint32(in.U32(18));
    const auto signedHeight = qint32(in.U32(22));
    const std::uint16_t bits = in.U16(28);
    const std::uint32_t compression = in.U32(30);
    std::uint32_t colours = in.U32(46);
    // INT32_MIN is refused because its negation does not fit in qint32.
    if (headerSize < kInfoHeaderSize || compression != kUncompressed || width <= 0 ||
        signedHeight == 0 || signedHeight == INT32_MIN) {
        return std::nullopt;
    }
    const bool topDown = signedHeight < 0;
    const qint32 height = topDown ? -signedHeight : signedHeight;
    if (qint64(width) * height > kMaxPixels) {
        return std::nullopt;
    }
    const bool palette = bits == 1 || bits == 4 || bits == 8;
    if (!palette && bits != 24 && bits != 32) {
        return std::nullopt;
    }
    // A zero or oversized colour count means the full palette for the bit depth, such as 256 for 8
    // bits.
    if (palette && (colours == 0 || colours > (1u << bits))) {
        colours = 1u << bits;
    }
    const qsizetype paletteAt = qsizetype(kFileHeaderSize) + headerSize;
    // Rows are padded to 4 bytes: width 5 at 24 bits gives (120 + 31) / 32 * 4 = 16 bytes per row.
    const qsizetype stride = ((qsizetype(width) * bits + 31) / 32) * 4;
    // The pixel cap and the 32-bit maximum depth keep stride * height far from overflowing
    // qsizetype.
    if (!in.Has(paletteAt, palette ? qsizetype(colours) * 4 : 0) ||
        !in.Has(dataOffset, stride * height)) {
        return std::nullopt;
    }

    QImage image(width, height,
                 bits == 1 ? QImage::Format_Mono
                           : (palette ? QImage::Format_Indexed8 : QImage::Format_RGB32));
    if (image.isNull()) {
        return std::nullopt;
    }
    if (palette) {
        QList<QRgb> table(colours);
        for (std::uint32_t i = 0; i < colours; ++i) {
            const qsizetype at = paletteAt + qsizetype(i) * 4;
            table[i] = qRgb(in.U8(at + 2), in.U8(at + 1), in.U8(at));
        }
        image.setColorTable(table);
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data()) + dataOffset;
    for (qint32 y = 0; y < height; ++y) {
        // Bottom-up files store the bottom row first, so image row y comes from file row height -
        // 1 - y.
        const std::uint8_t* row = data + stride * (topDown ? y : height - 1 - y);
        uchar* line = image.scanLine(y);
        switch (bits) {
        case 1:
            // Same bit order as Format_Mono: the leftmost pixel in the top bit.
            std::copy_n(row, image.bytesPerLine(), line);
            break;
        case 4:
            for (qint32 x = 0; x < width; ++x) {
                // Two pixels share a byte, and the left one is in the high nibble.
                line[x] = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0f;
            }
            break;
        case 8:
            std::copy_n(row, width, line);
            break;
        default: {
            auto* pixels = reinterpret_cast<QRgb*>(line);
            // Pixels are stored blue, green, red; the fourth byte of a 32-bit pixel is ignored.
            const int step = bits / 8;
            for (qint32 x = 0; x < width; ++x) {
                const std::uint8_t* p = row + qsizetype(x) * step;
                pixels[x] = qRgb(p[2], p[1], p[0]);
            }
        }
        }
    }
    // A palette index past the file's colours shows as black, as in Qt's reader.
    if (palette && bits != 1 && colours < 256) {
        QList<QRgb> table = image.colorTable();
        table.resize(256, qRgb(0, 0, 0));
        image.setColorTable(table);
    }
    return image;
}

} // namespace

QImage DecodeBmpFile(QByteArrayView bytes) {
    if (auto image = DecodeUncompressed(bytes)) {
        return *std::move(image);
    }
    // Files the decoder above refuses, such as compressed or oversized ones, go to Qt's reader.
    return QImage::fromData(bytes, "BMP");
}

} // namespace zabblo
