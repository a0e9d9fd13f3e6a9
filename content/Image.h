#pragma once
// An 8-bit RGBA picture, straight (not premultiplied) alpha: the engine's Image, which the
// program hands to it (platform/core/Assets.h). Row 0 is the top of the picture. Texture
// coordinates in this library run v upward: v = 0 is the bottom row (height - 1) and v = 1 the
// top row (0), u = 0 the left column.
#include "platform/core/Assets.h"

namespace discup::content {

using discup::Image;

// Returns a copy with the rows in reverse order (bottom row first), the order glTexImage2D
// expects for the v-up coordinates used by the meshes.
Image flipRows(const Image& image);

}  // namespace discup::content
