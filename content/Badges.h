#pragma once
// Pictures with words: end-of-match results, the goal banner and the game's logo.
#include "content/Image.h"

namespace discup::content {

inline constexpr int resultCount = 5;

// 512x256 result badge: 0 YOU WIN, 1 YOU LOSE, 2 DRAW, 3 PLAYER 1 WINS, 4 PLAYER 2 WINS.
// Out-of-range indices wrap. Transparent around the badge.
Image makeResult(int index);
// 1024x256 "GOAL!" in big letters on a bright band; transparent above and below the band.
Image makeGoalBanner();
// 1024x320 "DISCUP" title with a disc emblem; transparent background.
Image makeLogo();

}  // namespace discup::content
