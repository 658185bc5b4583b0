// A datagram on the search port, as anyone on the network might send it: decoding must stay
// within it, and whatever decodes must encode back to the same bytes.

#include "platform/network/discovery_format.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace zabblo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view datagram(reinterpret_cast<const char*>(data), size);
    if (const auto query = network::DecodeDiscoveryQuery(datagram)) {
        if (network::EncodeDiscoveryQuery(*query) != datagram) {
            __builtin_trap();
        }
    }
    if (const auto answer = network::DecodeDiscoveryAnswer(datagram)) {
        const std::string again = network::EncodeDiscoveryAnswer(*answer);
        if (again != datagram || again.size() > network::kMaxDatagram) {
            __builtin_trap();
        }
    }
    return 0;
}
