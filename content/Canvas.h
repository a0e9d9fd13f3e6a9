#pragma once
// A float RGBA drawing surface painted with anti-aliased shapes given as signed distances.
// Pixel (x, y) covers [x, x+1] x [y, y+1]; y grows downward; shapes are sampled at pixel centres.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "content/Image.h"

namespace discup::content {

class Canvas {
public:
    // A surface filled with `background`. Its colour is also what fully transparent pixels carry
    // in the output, so filtering at alpha edges does not bleed black.
    Canvas(int width, int height, glm::vec4 background = glm::vec4(0.0f));
    // A surface of the same picture that keeps only rows [rowBegin, rowEnd): drawing elsewhere
    // is skipped, and every kept pixel comes out as on the whole surface (see drawInBands).
    Canvas(int width, int height, glm::vec4 background, int rowBegin, int rowEnd);

    int width() const { return width_; }
    int height() const { return height_; }
    glm::vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    // Paints colour(p) over the shape sdf(p) (distance in pixels), with one pixel of soft edge.
    // `softness` widens the edge (in pixels) for blurred shapes such as glows.
    template <class Sdf, class Paint>
    void fill(Sdf&& sdf, Paint&& paint, float softness = 1.0f) {
        fillArea(0, 0, width_, height_, sdf, paint, softness);
    }

    // As fill(), limited to the pixel rectangle [x0, x1) x [y0, y1) where the shape lies.
    // Works in 8x8 blocks: one distance at a block's centre settles blocks wholly inside or
    // outside, so sdf must not change faster than 1.5 per pixel.
    template <class Sdf, class Paint>
    void fillArea(int x0, int y0, int x1, int y1, Sdf&& sdf, Paint&& paint, float softness = 1.0f) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, width_), y1 = std::min(y1, height_);
        const float soft = std::max(softness, 1e-3f), inv = 1.0f / soft;
        constexpr int block = 8;
        const float reach = 1.5f * 0.7072f * static_cast<float>(block) + 0.5f * soft;
        // Blocks lie where they lie on the whole surface, so a band settles them alike.
        const int firstBlock = y0 + std::max(rowBegin_ - y0, 0) / block * block;
        for (int by = firstBlock; by < std::min(y1, rowEnd_); by += block) {
            const int ey = std::min(by + block, y1);
            const int ry0 = std::max(by, rowBegin_), ry1 = std::min(ey, rowEnd_);
            for (int bx = x0; bx < x1; bx += block) {
                const int ex = std::min(bx + block, x1);
                const float dc = sdf(glm::vec2(static_cast<float>(bx + ex), static_cast<float>(by + ey)) * 0.5f);
                if (dc >= reach) continue;
                const bool solid = dc <= -reach;
                for (int y = ry0; y < ry1; ++y) {
                    for (int x = bx; x < ex; ++x) {
                        const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                        const float coverage = solid ? 1.0f : std::clamp(0.5f - sdf(p) * inv, 0.0f, 1.0f);
                        if (coverage > 0.0f) blend(x, y, paint(p), coverage);
                    }
                }
            }
        }
    }

    // Paints one colour over the shape.
    template <class Sdf>
    void fillColor(Sdf&& sdf, glm::vec4 colour, float softness = 1.0f) {
        fill(
            sdf, [colour](glm::vec2) { return colour; }, softness);
    }

    // Composites colour (straight alpha) over pixel (x, y), scaled by coverage 0..1.
    void blend(int x, int y, glm::vec4 colour, float coverage) {
        if (x < 0 || y < rowBegin_ || x >= width_ || y >= rowEnd_) return;
        const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
        glm::vec4& dst = pixels_[index(x, y)];
        dst = glm::vec4(glm::vec3(colour) * a, a) + dst * (1.0f - a);
    }
    // Multiplies the alpha of every pixel by mask(p) in 0..1 (for cut-outs such as the round disc top).
    template <class Mask>
    void maskAlpha(Mask&& mask) {
        for (int y = rowBegin_; y < rowEnd_; ++y)
            for (int x = 0; x < width_; ++x)
                pixels_[index(x, y)] *=
                    std::clamp(mask(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)), 0.0f, 1.0f);
    }
    // The straight-alpha colour at a pixel (of the kept rows).
    glm::vec4 at(int x, int y) const;
    // 8-bit straight-alpha picture of the surface.
    Image toImage() const;
    // Writes the kept rows into their place in `image`, a picture of this surface's size.
    void writeRows(Image& image) const;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y - rowBegin_) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_, height_;
    int rowBegin_, rowEnd_;
    glm::vec3 bleed_;
    std::vector<glm::vec4> pixels_;  // premultiplied alpha
};

// Draws a picture a band of `rows` rows at a time, so that a large picture never holds its whole
// float surface (16 bytes a pixel) beside its bytes: `draw(canvas)` paints the whole picture onto
// each band's canvas, which keeps that band's rows alone. The bytes are exactly those of one
// whole canvas as long as `draw` only paints (fill, fillArea, blend, maskAlpha) and paints the
// same for every band.
template <class Draw>
Image drawInBands(int width, int height, glm::vec4 background, Draw&& draw, int rows = 16) {
    Image image;
    image.width = std::max(width, 1);
    image.height = std::max(height, 1);
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    rows = std::max(rows, 1);
    for (int begin = 0; begin < image.height; begin += rows) {
        Canvas band(width, height, background, begin, std::min(begin + rows, image.height));
        draw(band);
        band.writeRows(image);
    }
    return image;
}

// Deterministic value in 0..1 for an integer lattice point; for grain and scattered motifs.
float hashNoise(int x, int y, unsigned seed);
// Smooth value noise in 0..1 over a lattice of the given cell size (pixels).
float valueNoise(glm::vec2 p, float cell, unsigned seed);

}  // namespace discup::content
