// A TCP stream as a peer might send it, cut into pieces of any size: the frame reader must
// never read past what it was given, keep at most one partial frame, give the same frames
// however the stream is cut, and every frame that decodes must encode back to its bytes.

#include "platform/network/frame_reader.h"
#include "platform/network/wire_format.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace zabblo;

namespace {

struct Outcome {
    std::vector<std::string> bodies;
    bool broken = false;
};

Outcome Read(std::string_view stream, std::size_t chunk) {
    using network::FrameReader;
    Outcome outcome;
    FrameReader reader;
    std::string body;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
        reader.Append(stream.substr(at, chunk));
        for (;;) {
            const auto status = reader.Next(body);
            if (status == FrameReader::Status::NeedMore) {
                break;
            }
            if (status == FrameReader::Status::Broken) {
                outcome.broken = true;
                return outcome;
            }
            if (body.empty() || body.size() > network::kMaxFrameBody) {
                __builtin_trap();
            }
            outcome.bodies.push_back(body);
        }
        if (reader.Buffered() >= network::kFrameHeaderSize + network::kMaxFrameBody) {
            __builtin_trap();
        }
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte says how the stream is cut.
    const std::size_t chunk = 1 + data[0] % 97;
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);

    const Outcome whole = Read(stream, stream.size() + 1);
    const Outcome pieces = Read(stream, chunk);
    if (whole.broken != pieces.broken || whole.bodies != pieces.bodies) {
        __builtin_trap();
    }
    for (const std::string& body : whole.bodies) {
        const auto frame = network::DecodeFrame(body);
        if (frame && network::EncodeFrame(*frame).substr(network::kFrameHeaderSize) != body) {
            __builtin_trap();
        }
    }
    return 0;
}
