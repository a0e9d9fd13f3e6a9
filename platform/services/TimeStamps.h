#pragma once
// Time stamps kept in the store, whose ints are 32-bit: the low 32 bits of a count of seconds,
// read back as a difference modulo 2^32, so that they keep working past 2038 for any gap under
// 68 years (the free coins' "lastPlayTime", the house adverts' "ads.lastAdvertTime").
#include <cstdint>

namespace discup::stamps {

// The stored form of a count of seconds: its low 32 bits as a signed integer.
constexpr std::int32_t storedForm(std::int64_t seconds) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds)));
}

// now − last for two stored forms, taken modulo 2^32 into −2^31 .. 2^31 − 1.
constexpr std::int64_t elapsed(std::int32_t last, std::int32_t now) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(last));
}

// What an elapsed time means for something given once per interval: stampAge (Services.h).

}  // namespace discup::stamps
