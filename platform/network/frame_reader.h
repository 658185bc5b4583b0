#pragma once

// Splits a TCP byte stream into frames: a 16-bit little-endian body length, then the body.
// A length of zero or above kMaxFrameBody breaks the stream; the reader then stays broken.

#include <cstddef>
#include <string>
#include <string_view>

namespace zabblo::network {

inline constexpr std::size_t kFrameHeaderSize = 2;
inline constexpr std::size_t kMaxFrameBody = 4096;

class FrameReader {
public:
    enum class Status { NeedMore, Frame, Broken };

    // Adds received bytes. They are kept only until the frames they complete are taken.
    void Append(std::string_view bytes);

    // Takes the next complete frame body into body.
    Status Next(std::string& body);

    bool Broken() const { return broken_; }
    std::size_t Buffered() const { return buffer_.size() - consumed_; }

private:
    std::string buffer_;
    std::size_t consumed_ = 0;
    bool broken_ = false;
};

// Puts the header in front of a body; the body must be 1..kMaxFrameBody bytes.
std::string FrameBytes(std::string_view body);

} // namespace zabblo::network
