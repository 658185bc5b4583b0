/*
 * Helpers shared by the artwork tests: they find files under the build's resources folder, load
 * them through Qt, and read BMP and JPEG header fields by hand, so tests can check how the bytes
 * are stored and not only whether Qt decodes them.
 */
#include "artwork_files.h"

#include <QFile>

namespace artwork {

QString resourcePath(const char* relative) {
    // ZABBLO_RESOURCES_DIR must be a string literal, since it is joined to "/" at compile time.
    return QStringLiteral(ZABBLO_RESOURCES_DIR "/") + QString::fromUtf8(relative);
}

QImage loadImage(const char* relative) {
    return QImage(resourcePath(relative));
}

std::vector<std::uint8_t> readBytes(const char* relative) {
    QFile file(resourcePath(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}

namespace {

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened first, because shifting an int by 24 could overflow into its sign
    // bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

} // namespace

std::optional<BmpHeader> parseBmpHeader(const std::vector<std::uint8_t>& bytes) {
    // 54 bytes are the 14-byte file header plus a 40-byte info header.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
        return std::nullopt;
    }
    BmpHeader header;
    header.fileSize = le32(bytes, 2);
    header.pixelOffset = le32(bytes, 10);
    header.infoSize = le32(bytes, 14);
    header.width = static_cast<std::int32_t>(le32(bytes, 18));
    header.height = static_cast<std::int32_t>(le32(bytes, 22));
    header.planes = le16(bytes, 26);
    header.bitCount = le16(bytes, 28);
    header.compression = le32(bytes, 30);
    header.coloursUsed = le32(bytes, 46);
    return header;
}

std::optional<JpegFrame> parseJpegFrame(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    // Each segment is FF, a marker byte and a big-endian length that counts itself, so the next
    // segment begins 2 + length bytes on.
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) {
            return std::nullopt;
        }
        const std::uint8_t marker = bytes[at + 1];
        const std::size_t length = (bytes[at + 2] << 8) | bytes[at + 3];
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // A length of 8 or more keeps every field through the component count inside the file.
            if (at + 2 + length > bytes.size() || length < 8) {
                return std::nullopt;
            }
            JpegFrame frame;
            frame.baseline = marker == 0xC0;
            frame.height = (bytes[at + 5] << 8) | bytes[at + 6];
            frame.width = (bytes[at + 7] << 8) | bytes[at + 8];
            frame.components = bytes[at + 9];
            frame.fullChroma = true;
            for (int i = 0; i < frame.components; ++i) {
                // Each component takes three bytes: id, sampling and table. Sampling 0x11 means 1
                // x 1.
                const std::size_t sampling = at + 10 + 3 * i + 1;
                if (sampling >= bytes.size() || bytes[sampling] != 0x11) {
                    frame.fullChroma = false;
                }
            }
            return frame;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace artwork
