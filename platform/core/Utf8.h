#pragma once
// Well-formed UTF-8. A byte that does not start a well-formed sequence (a stray continuation, a
// cut sequence, an overlong form, a surrogate, beyond U+10FFFF) counts as one bad byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace discup {

// The code point at text[at] and the bytes it takes; a bad byte is U+FFFD of one byte, not valid.
struct Utf8Char {
    char32_t code;
    std::size_t length;
    bool valid;
};
Utf8Char decodeUtf8(std::string_view text, std::size_t at);

// True when every byte of text belongs to a well-formed UTF-8 sequence.
bool isValidUtf8(std::string_view text);
// text with each bad byte replaced by U+FFFD; badBytes, when given, receives how many there were.
std::string replaceInvalidUtf8(std::string_view text, std::size_t* badBytes = nullptr);

}  // namespace discup
