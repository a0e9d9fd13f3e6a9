#pragma once
// The rims that tell the two sides' discs apart whatever flags they wear: side 1 a light, solid
// rim; side 2 (the second player or the computer) a dark rim broken by light dashes. They differ
// in lightness and in pattern, so they part without colour vision too.
#include <glm/vec4.hpp>

#include "content/Image.h"

namespace discup::content {

struct SideKit {
    glm::vec4 rim;   // the band's colour
    glm::vec4 dash;  // the dashes across it; equal to rim for a solid rim
    int dashes;      // number of dashes around the rim; 0 for a solid rim
};

// Kits per theme, in the order of the game's theme rows (egypt, Mexico, WorldCupTow, World).
inline constexpr int kitThemeCount = 4;
inline constexpr int rimCount = 2 * kitThemeCount;

// The kit of side `side` (1 or 2) in theme `theme` (wrapped into range).
SideKit sideKit(int theme, int side);

// The number of the rim picture "rim-N" of that kit.
constexpr int rimIndex(int theme, int side) { return 2 * theme + (side == 1 ? 0 : 1); }

// Rim picture `index` (see rimIndex) for the "ring" mesh (inner radius 0.8): 128x128, the band
// filling radius 0.8..1 of the half size, a thin dark edge outside; clear elsewhere.
Image makeRim(int index);

}  // namespace discup::content
