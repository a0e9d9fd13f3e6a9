#include "platform/core/Utf8.h"

#include <cstdint>

namespace discup {
namespace {

// The length of the well-formed sequence starting at s[i], or 0 when s[i] is a bad byte.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return 1;
    const int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return 0;
    std::uint32_t c = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return 1 + static_cast<std::size_t>(extra);
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string replaceInvalidUtf8(std::string_view text, std::size_t* badBytes) {
    std::string out;
    out.reserve(text.size());
    std::size_t bad = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++bad;
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    if (badBytes) *badBytes = bad;
    return out;
}

}  // namespace discup
