/*
 * Holds the canvas's conversions between its premultiplied float pixels and straight-alpha output,
 * plus the noise functions. Painting happens in the header's templates; at and writeRows then
 * divide the alpha back out, and toImage is writeRows into a new picture.
 */
#include "content/Canvas.h"

namespace discup::content {

Canvas::Canvas(int width, int height, glm::vec4 background) : Canvas(width, height, background, 0, height) {}

// Each member's initializer uses those declared before it, so their declaration order matters.
// Clamping keeps at least one row: rows 120 to 130 of a 100-row picture become row 99.
Canvas::Canvas(int width, int height, glm::vec4 background, int rowBegin, int rowEnd)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      rowBegin_(std::clamp(rowBegin, 0, height_ - 1)),
      rowEnd_(std::clamp(rowEnd, rowBegin_ + 1, height_)),
      bleed_(background),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(rowEnd_ - rowBegin_),
              glm::vec4(glm::vec3(background) * background.a, background.a)) {}

glm::vec4 Canvas::at(int x, int y) const {
    const glm::vec4 p = pixels_[index(x, y)];
    // Dividing by an alpha near zero would fail or magnify rounding errors, so the background
    // colour stands in.
    if (p.a < 1e-4f) return glm::vec4(bleed_, 0.0f);
    return glm::vec4(glm::vec3(p) / p.a, p.a);
}

Image Canvas::toImage() const {
    Image image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    writeRows(image);
    return image;
}

void Canvas::writeRows(Image& image) const {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // The image must already be sized to the full picture; nothing here checks it.
    std::uint8_t* out = image.rgba.data() + static_cast<std::size_t>(rowBegin_) * static_cast<std::size_t>(width_) * 4;
    for (const glm::vec4& p : pixels_) {
        const glm::vec3 c = p.a < 1e-4f ? bleed_ : glm::vec3(p) / p.a;
        out[0] = byte(c.r), out[1] = byte(c.g), out[2] = byte(c.b), out[3] = byte(p.a);
        out += 4;
    }
}

float hashNoise(int x, int y, unsigned seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

float valueNoise(glm::vec2 p, float cell, unsigned seed) {
    const glm::vec2 q = p / cell;
    // Floor, unlike a plain cast, keeps cells continuous below zero.
    const glm::vec2 f = glm::floor(q);
    glm::vec2 t = q - f;
    t = t * t * (3.0f - 2.0f * t);
    const int x = static_cast<int>(f.x), y = static_cast<int>(f.y);
    const float a = hashNoise(x, y, seed), b = hashNoise(x + 1, y, seed);
    const float c = hashNoise(x, y + 1, seed), d = hashNoise(x + 1, y + 1, seed);
    return glm::mix(glm::mix(a, b, t.x), glm::mix(c, d, t.x), t.y);
}

}  // namespace discup::content
