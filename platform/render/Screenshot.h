#pragma once
// Saving a frame read back from GL as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace discup {

// Writes width x height RGB pixels whose first row is the BOTTOM of the picture (as glReadPixels
// gives them) as a PNG with the top row first. False when the file cannot be written.
bool writePngBottomUp(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace discup
