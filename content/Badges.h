#pragma once
// The end-of-match result badges and the goal banner, drawn without words (the scenes put a
// translated label over them), and the game's logo.

#include "content/Image.h"

namespace discup::content {

inline constexpr int resultCount = 5;

// 512x256 result badge in the match manager's order of outcomes: 0 side 1 beat the computer,
// 1 the computer won, 2 player 1 won, 3 player 2 won (two players), 4 a draw. A ribbon plate of
// the outcome's colour (its middle at 12 px below the picture's, 400x172 px) under its stars.
// Out-of-range indices wrap. Transparent around the badge.
Image makeResult(int index);
// 1024x256 bright slanted band with speed lines, room for the word in its middle; transparent
// above and below the band.
Image makeGoalBanner();
// 1024x320 "DISCUP" title with a disc emblem; transparent background.
Image makeLogo();

}  // namespace discup::content
