#pragma once
// Text that is too long for its room is drawn smaller: rendered at a smaller font size, so that
// its letters stay sharp, and scaled the last bit down. The drawing does this when it draws;
// nothing else needs a font to lay a screen out.
#include <algorithm>
#include <cmath>

namespace discup {

// The font size, in pixels, at which a label whose lines are linePixels screen pixels apart is
// rendered: steps of 4 px, so that a label that grows or shrinks reuses its textures.
inline int labelPixelSize(float linePixels) {
    return std::clamp(static_cast<int>(std::lround(linePixels * 0.85f / 4.0f)) * 4, 8, 160);
}

// How to draw a text whose width at font size s is widthAt(s) pixels into `room` pixels (as
// measured at pixelSize): render at `pixelSize` and draw its pixels `scale` times their size.
struct TextFit {
    int pixelSize = 0;
    float scale = 1.0f;  // 1 when the text fits as it is; never above 1
};

// room <= 0: no limit.
template <class WidthAt>
TextFit fitText(int pixelSize, float room, WidthAt widthAt) {
    if (room <= 0.0f) return {pixelSize, 1.0f};
    const float natural = static_cast<float>(widthAt(pixelSize));
    if (natural <= room) return {pixelSize, 1.0f};
    const int smaller = std::max(4, static_cast<int>(std::floor(static_cast<float>(pixelSize) * room / natural)));
    const float width = static_cast<float>(widthAt(smaller));
    return {smaller, width > room ? room / width : 1.0f};
}

}  // namespace discup
