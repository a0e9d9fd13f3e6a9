#pragma once
// Pictures with words: end-of-match results, the goal banner and the game's logo.
#include <string>

#include "content/Image.h"

namespace discup::content {

inline constexpr int resultCount = 5;

// 512x256 result badge in the match manager's order of outcomes: 0 YOU WIN (side 1 beat the
// computer), 1 YOU LOSE, 2 PLAYER 1 WINS, 3 PLAYER 2 WINS (two players), 4 DRAW.
// Out-of-range indices wrap. Transparent around the badge.
Image makeResult(int index);
// The words on result badge `index` (wrapped like makeResult), lines joined by a space: "PLAYER 1 WINS!".
std::string resultCaption(int index);
// 1024x256 "GOAL!" in big letters on a bright band; transparent above and below the band.
Image makeGoalBanner();
// 1024x320 "DISCUP" title with a disc emblem; transparent background.
Image makeLogo();

}  // namespace discup::content
