#pragma once
// Every picture the game shows, drawn by name at start-up.
#include <string>
#include <string_view>
#include <vector>

#include "content/Image.h"

namespace discup::content {

// Returns the picture for a texture name; an unknown name gives a small magenta/black checker
// and never throws.
Image makeTexture(std::string_view name);

// Every texture name makeTexture knows, in a stable order.
const std::vector<std::string>& textureNames();

// True when makeTexture knows the name.
bool hasTexture(std::string_view name);

}  // namespace discup::content
