#pragma once
// An 8-bit RGBA picture, straight (not premultiplied) alpha.
// Row 0 is the top of the picture. Texture coordinates in this library run v upward:
// v = 0 is the bottom row (height - 1) and v = 1 the top row (0), u = 0 the left column.
#include <cstdint>
#include <vector>

namespace discup::content {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, row 0 = top
};

// Returns a copy with the rows in reverse order (bottom row first), the order glTexImage2D
// expects for the v-up coordinates used by the meshes.
Image flipRows(const Image& image);

}  // namespace discup::content
