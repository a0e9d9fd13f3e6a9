#pragma once
// Pitch surfaces with their white markings, laid out as PitchLayout describes.
#include "content/Image.h"

namespace discup::content {

inline constexpr int pitchCount = 5;

// Pitch `index`: 0 striped grass, 1 checked grass, 2 night grass, 3 blue indoor court, 4 desert sand.
// Out-of-range indices wrap. Opaque, PitchLayout::textureWidth x textureHeight.
Image makePitch(int index);

}  // namespace discup::content
