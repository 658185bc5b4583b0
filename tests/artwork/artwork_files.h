#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace artwork {

// Absolute path of a file below the resources folder, e.g. "images/modern_ball.bmp".
QString resourcePath(const char* relative);

// The file decoded by Qt; a null image when it is missing or unreadable.
QImage loadImage(const char* relative);

// The file's raw bytes; empty when it is missing.
std::vector<std::uint8_t> readBytes(const char* relative);

// The fields of a BMP file that decide how readers interpret it.
struct BmpHeader {
    std::uint32_t fileSize = 0;
    std::uint32_t pixelOffset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // positive for bottom-up rows
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
};

// Parses the file and info headers; nothing when the bytes are not a BMP.
std::optional<BmpHeader> parseBmpHeader(const std::vector<std::uint8_t>& bytes);

// The frame header of a JPEG file.
struct JpegFrame {
    bool baseline = false; // SOF0; false for progressive or other kinds
    int width = 0;
    int height = 0;
    int components = 0;
    bool fullChroma = false; // every component sampled 1 x 1 (4:4:4)
};

// Finds the first start-of-frame marker; nothing when there is none.
std::optional<JpegFrame> parseJpegFrame(const std::vector<std::uint8_t>& bytes);

// The pixel's colour without alpha, as 0xRRGGBB.
inline std::uint32_t rgbAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFFu;
}

} // namespace artwork
