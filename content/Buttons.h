#pragma once
// Faces for buttons and menu panels, without text (labels are drawn over them).
#include <cstdint>

#include "content/Image.h"

namespace discup::content {

// 256x96 rounded, bevelled, glossy button face in the colour 0xRRGGBB; transparent outside.
Image makeButton(std::uint32_t colour);
// 128x128 round button face in the colour 0xRRGGBB; transparent outside.
Image makeRoundButton(std::uint32_t colour);
// 256x256 dark translucent rounded panel with a faint border, for menus and pause.
Image makePanel();
// 256x320 white rounded card, lighter at the top, with a thin rim: a shop item's face, tinted by
// its material colour (slate while for sale, green once owned).
Image makeCard();

}  // namespace discup::content
