/*
 * Checks, reads and makes room codes over one 32-character alphabet. A typed code is normalised
 * before it is tested, while isRoomCode accepts only the finished form.
 */
#include "net/RoomCode.h"

#include <random>

namespace discup::net {

bool isRoomCode(std::string_view text) {
    if (text.size() != kRoomCodeLength) return false;
    for (char c : text)
        if (kRoomCodeAlphabet.find(c) == std::string_view::npos) return false;
    return true;
}

std::optional<RoomCode> parseRoomCode(std::string_view typed) {
    RoomCode code{};
    std::size_t n = 0;
    for (char c : typed) {
        if (c == ' ' || c == '-') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == 'O') c = '0';
        if (c == 'I' || c == 'L') c = '1';
        // An eighth character is refused here, before it could be written past the array.
        // "abc-12lo" becomes ABC1210.
        if (kRoomCodeAlphabet.find(c) == std::string_view::npos || n == code.size()) return std::nullopt;
        code[n++] = c;
    }
    if (n != code.size()) return std::nullopt;
    return code;
}

RoomCode roomCodeFromBits(std::uint64_t bits) {
    RoomCode code{};
    for (char& c : code) {
        // The lowest five bits give the first character: 33 gives 1, then 33 >> 5 = 1 gives 1
        // again, so the code is 1100000.
        c = kRoomCodeAlphabet[bits & 31];
        bits >>= 5;
    }
    return code;
}

RoomCode newRoomCode() {
    // std::random_device reads the kernel's getrandom() on Linux: not guessable from earlier codes.
    static std::random_device source;
    const std::uint64_t bits = (std::uint64_t{source()} << 32) | source();
    return roomCodeFromBits(bits);
}

}  // namespace discup::net
