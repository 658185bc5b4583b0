/*
 * Parses a RIFF/WAVE byte buffer into WavFile. parseWav walks the chunks after the 12-byte RIFF
 * header, copies the fmt fields and remembers where the data chunk body starts. decodeSamples then
 * turns that body into doubles, reading only the first channel of each frame. Only 8- and 16-bit
 * depths decode; any other layout, a short fmt chunk, an overlong chunk or a missing chunk throws
 * std::runtime_error.
 */
#include "wav_file.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

std::uint32_t le32(const unsigned char* p) {
    // Each byte is widened to 32 bits before shifting, so p[3] << 24 is done in unsigned
    // arithmetic.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void decodeSamples(WavFile& wav, const unsigned char* data) {
    const std::size_t frameBytes = wav.blockAlign;
    if (frameBytes == 0 || wav.bitsPerSample % 8 != 0) {
        throw std::runtime_error("unsupported sample layout");
    }
    // A trailing partial frame is dropped: stereo 16-bit data has blockAlign 4, so 10 data bytes
    // give 2 frames.
    const std::size_t frames = wav.dataBytes / frameBytes;
    wav.samples.reserve(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const unsigned char* p = data + i * frameBytes;
        if (wav.bitsPerSample == 8) {
            // Unsigned 8-bit data centred on 128: 0 gives -1.0, 128 gives 0 and 255 gives
            // 0.9921875.
            wav.samples.push_back((static_cast<int>(p[0]) - 128) / 128.0);
        } else if (wav.bitsPerSample == 16) {
            // The cast to int16 turns 0xFFFF into -1 before scaling, and 0x8000 gives exactly
            // -1.0.
            wav.samples.push_back(static_cast<std::int16_t>(le16(p)) / 32768.0);
        } else {
            throw std::runtime_error("unsupported bit depth");
        }
    }
}

} // namespace

WavFile parseWav(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        throw std::runtime_error("not a RIFF/WAVE file");
    }
    WavFile wav;
    wav.riffSize = le32(bytes.data() + 4);
    bool haveFormat = false;
    const unsigned char* data = nullptr;
    std::size_t at = 12;
    // Stops when fewer than 8 bytes remain for a chunk header; any bytes after that are ignored.
    while (at + 8 <= bytes.size()) {
        const std::string id(reinterpret_cast<const char*>(bytes.data() + at), 4);
        const std::uint32_t size = le32(bytes.data() + at + 4);
        const unsigned char* body = bytes.data() + at + 8;
        // The loop condition keeps at + 8 within the buffer, so this subtraction cannot wrap.
        if (size > bytes.size() - at - 8) {
            throw std::runtime_error("chunk '" + id + "' runs past the end of the file");
        }
        // A later fmt or data chunk overwrites what an earlier one set, so the last one of each
        // kind wins.
        if (id == "fmt ") {
            if (size < 16) {
                throw std::runtime_error("fmt chunk too short");
            }
            wav.formatTag = le16(body);
            wav.channels = le16(body + 2);
            wav.sampleRate = le32(body + 4);
            wav.byteRate = le32(body + 8);
            wav.blockAlign = le16(body + 12);
            wav.bitsPerSample = le16(body + 14);
            haveFormat = true;
        } else if (id == "data") {
            wav.dataBytes = size;
            data = body;
        }
        // Chunks are padded to an even length.
        at += 8 + size + (size & 1);
    }
    // Checked only after all chunks are walked, so fmt and data may come in either order.
    if (!haveFormat || data == nullptr) {
        throw std::runtime_error("missing fmt or data chunk");
    }
    decodeSamples(wav, data);
    return wav;
}
