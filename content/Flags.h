#pragma once
// The team flags: original designs made to sit on a round disc top. Every identifying motif lies
// inside the circle inscribed in the square picture; the corners only continue the field.
#include "content/Image.h"

namespace discup::content {

inline constexpr int flagCount = 52;

// Flag `index` (0 .. flagCount-1, wrapped into range) as a size x size picture, fully opaque.
Image makeFlag(int index, int size = 128);

}  // namespace discup::content
