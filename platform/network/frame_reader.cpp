/*
 * Reassembles length-prefixed frames from a byte stream and builds frames for sending. Append
 * buffers incoming bytes and Next hands out whole frames in order, advancing consumed_. The used
 * prefix is erased only on the next Append. A bad length breaks the reader permanently and
 * discards its buffer.
 */
#include "platform/network/frame_reader.h"

#include <stdexcept>

namespace zabblo::network {

void FrameReader::Append(std::string_view bytes) {
    if (broken_) {
        return;
    }
    // Drop what earlier frames used before the buffer grows again.
    if (consumed_ > 0) {
        // Erasing once per Append, not once per frame, avoids shifting the buffer after every
        // frame taken.
        buffer_.erase(0, consumed_);
        consumed_ = 0;
    }
    buffer_ += bytes;
}

FrameReader::Status FrameReader::Next(std::string& body) {
    if (broken_) {
        return Status::Broken;
    }
    const std::size_t available = buffer_.size() - consumed_;
    if (available < kFrameHeaderSize) {
        return Status::NeedMore;
    }
    const auto* header = reinterpret_cast<const unsigned char*>(buffer_.data() + consumed_);
    // Little-endian: header bytes 0x10 0x00 give 16, and 0x00 0x10 give 4096.
    const std::size_t length = header[0] | (static_cast<std::size_t>(header[1]) << 8);
    if (length == 0 || length > kMaxFrameBody) {
        broken_ = true;
        buffer_.clear();
        consumed_ = 0;
        return Status::Broken;
    }
    // A partial body stays buffered with consumed_ unchanged until more bytes arrive.
    if (available < kFrameHeaderSize + length) {
        return Status::NeedMore;
    }
    body.assign(buffer_, consumed_ + kFrameHeaderSize, length);
    consumed_ += kFrameHeaderSize + length;
    // A fully drained buffer is reset so the next Append has nothing to erase.
    if (consumed_ == buffer_.size()) {
        buffer_.clear();
        consumed_ = 0;
    }
    return Status::Frame;
}

std::string FrameBytes(std::string_view body) {
    // Empty or oversized bodies are refused because a reader would break on their length.
    if (body.empty() || body.size() > kMaxFrameBody) {
        throw std::length_error("frame body out of bounds");
    }
    std::string bytes;
    bytes.reserve(kFrameHeaderSize + body.size());
    bytes += static_cast<char>(body.size() & 0xFF);
    bytes += static_cast<char>(body.size() >> 8);
    bytes += body;
    return bytes;
}

} // namespace zabblo::network
