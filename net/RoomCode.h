#pragma once
// Room codes: 7 characters of Crockford's base-32 alphabet (digits and capitals without I, L, O and
// U, so that no two characters look alike), 35 bits drawn from the system's secure random source.
#include <optional>
#include <string>
#include <string_view>

#include "net/Protocol.h"

namespace discup::net {

// The 32 characters, in the order of their 5-bit values.
inline constexpr std::string_view kRoomCodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// True for exactly 7 characters of the alphabet (capitals).
bool isRoomCode(std::string_view text);
// What a player typed, read as a code: blanks and dashes dropped, small letters raised, O read as 0
// and I or L as 1. Empty when it is not a code.
std::optional<RoomCode> parseRoomCode(std::string_view typed);
// A code from the low 35 bits of a number.
RoomCode roomCodeFromBits(std::uint64_t bits);
// A fresh code from the secure random source.
RoomCode newRoomCode();
inline std::string toString(const RoomCode& code) { return std::string(code.data(), code.size()); }

}  // namespace discup::net
