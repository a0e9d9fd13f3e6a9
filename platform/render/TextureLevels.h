#pragma once
// The pictures GpuCache uploads, as mipmap levels made on the CPU: no GL here, so any thread (and a
// run without a window) may make them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Assets.h"

namespace discup {

// The next smaller mipmap level of an RGBA8 sRGB picture (half size, at least 1x1), averaged in
// linear light. Rows keep their order.
Image halveImage(const Image& image);

// A picture ready for upload: its mipmap levels from the full size down to 1x1, each with the
// bottom row first (GL's order).
struct TextureLevels {
    std::vector<Image> levels;
    bool hasAlpha = false;  // some texel is not fully opaque
};

// The levels GpuCache uploads for a picture; one whose size and bytes disagree gives plain white.
// Touches no GL state, so any thread may make them.
TextureLevels textureLevels(Image image);

// Where GpuCache::texture finds levels made ahead of need, asked on the GL thread; without a
// source, or when it has nothing for a name, the cache makes the levels of loadTexture(name).
using TextureLevelsSource = std::function<std::optional<TextureLevels>(const std::string& name)>;
void setTextureLevelsSource(TextureLevelsSource source);

// What the source set above has for `name`; nothing without a source.
std::optional<TextureLevels> levelsMadeAhead(const std::string& name);

}  // namespace discup
