/*
 * Decodes UTF-8 one code point at a time. Both whole-text functions step through the text by the
 * length decodeUtf8 returns, which is 1 even for a bad byte, so their loops keep advancing and a
 * cut sequence spoils no more than its own bytes.
 */
#include "platform/core/Utf8.h"

namespace discup {

// s[i] is read unchecked, so i must be below s.size().
Utf8Char decodeUtf8(std::string_view s, std::size_t i) {
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    constexpr Utf8Char kBad{0xFFFD, 1, false};
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return {b, 1, true};
    const int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return kBad;
    char32_t c = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) return kBad;
        c = (c << 6) | (next & 0x3F);
    }
    // Too small a value for its length is an overlong form: C0 80 gives 0, below 0x80, so C0 is
    // bad, and then 80 as well.
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kBad;
    return {c, 1 + static_cast<std::size_t>(extra), true};
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = decodeUtf8(text, i);
        if (!c.valid) return false;
        i += c.length;
    }
    return true;
}

std::string replaceInvalidUtf8(std::string_view text, std::size_t* badBytes) {
    std::string out;
    out.reserve(text.size());
    std::size_t bad = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = decodeUtf8(text, i);
        if (c.valid) {
            out.append(text.substr(i, c.length));
        } else {
            out += "\xEF\xBF\xBD";
            ++bad;
        }
        i += c.length;
    }
    if (badBytes) *badBytes = bad;
    return out;
}

}  // namespace discup
