#pragma once
// Well-formed UTF-8. A byte that does not start a well-formed sequence (a stray continuation, a
// cut sequence, an overlong form, a surrogate, beyond U+10FFFF) counts as one bad byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace discup {

// True when every byte of text belongs to a well-formed UTF-8 sequence.
bool isValidUtf8(std::string_view text);
// text with each bad byte replaced by U+FFFD; badBytes, when given, receives how many there were.
std::string replaceInvalidUtf8(std::string_view text, std::size_t* badBytes = nullptr);

}  // namespace discup
