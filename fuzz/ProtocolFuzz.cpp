// libFuzzer target: any bytes as an online message, on either channel, read alone and in a stream.
// The reader never crashes, gives a reason for every refusal, and what it reads writes back to the
// same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "net/Protocol.h"

using namespace discup::net;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const ReadResult one = decode(bytes);
    const bool readable = one.error == ReadError::None || one.error == ReadError::OtherVersion;
    if ((one.message && !readable) || (!one.message && one.error == ReadError::None)) std::abort();
    if (!one.message && one.reason.empty()) std::abort();
    if (one.message && one.error == ReadError::None) {
        const auto again = encode(one.message->body, one.message->header.sequence);
        if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
    }
    // The same bytes cut into a stream of messages, as a peer might send them.
    MessageReader reader;
    std::size_t at = 0;
    while (at < size) {
        const std::size_t n = std::min<std::size_t>(size - at, 1 + data[at] % 200);
        reader.read(bytes.subspan(at, n), data[at] & 1 ? Channel::Unreliable : Channel::Reliable);
        at += n;
    }
    (void)readHeader(bytes);
    return 0;
}
