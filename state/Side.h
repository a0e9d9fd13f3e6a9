#pragma once
// The two sides of a match. Side one defends the -x goal and plays first; side two is the
// computer or the second player. The game's own texts for a side ("Player", "Player_2",
// "Opponent": tags and log lines) are converted here, at that edge, and nowhere else.
#include <optional>
#include <string_view>

#include "state/StoredKeys.h"

namespace discup {

enum class Side { One, Two };

constexpr Side otherSide(Side s) { return s == Side::One ? Side::Two : Side::One; }
// 0 for side one, 1 for side two: the index of per-side arrays.
constexpr int sideIndex(Side s) { return s == Side::One ? 0 : 1; }

// The side a who-text or disc tag names: "Player" side one; "Player_2" and "Opponent" side two;
// any other text none.
constexpr std::optional<Side> sideOfWho(std::string_view who) {
    if (who == tags::Player) return Side::One;
    if (who == tags::Player2 || who == tags::Opponent) return Side::Two;
    return std::nullopt;
}

// The who-text of a side's shot: side two's is "Player_2" when a second player plays it, else
// "Opponent".
constexpr const char* shotWho(Side s, bool twoPlayers) {
    return s == Side::One ? tags::Player : twoPlayers ? tags::Player2 : tags::Opponent;
}
// The who-text of a side's goal: "Player" or "Opponent", whoever plays side two.
constexpr const char* goalWho(Side s) { return s == Side::One ? tags::Player : tags::Opponent; }

}  // namespace discup
