/*
 * Paints one pitch picture per pixel in two layers: a procedural surface, then the white lines
 * over it. makePitch picks a row of the style table and maps each pixel to world units.
 * surfaceColour uses the world position for the tile pattern and the pixel position for noise and
 * lighting, while markings gives one distance that covers the whole line set. The layout constants
 * drive the lines, but the stripe and check sizes are written out as numbers and must be changed
 * along with the pitch extent.
 */
#include "content/Pitches.h"

#include <cmath>
#include <cstdint>

#include "content/Canvas.h"
#include "content/Colors.h"
#include "content/PitchLayout.h"
#include "content/Sdf.h"

namespace discup::content {
namespace {

using L = PitchLayout;

enum class Surface { Stripes, Checks, Night, Court, Sand };

struct PitchStyle {
    Surface surface;
    std::uint32_t light, dark;  // the two tones of the surface
    float grain;                // strength of the per-pixel grain
    float lineAlpha;
};

// Rows are in makePitch index order. Raising pitchCount without adding a row leaves a zeroed
// style: black stripes with invisible lines.
constexpr PitchStyle styles[pitchCount] = {
    {Surface::Stripes, 0x4CAF3C, 0x3E9A32, 0.05f, 0.95f}, {Surface::Checks, 0x58B845, 0x45A236, 0.05f, 0.95f},
    {Surface::Night, 0x2C6B38, 0x235A2E, 0.04f, 0.85f},   {Surface::Court, 0x2F7FD0, 0x2468B4, 0.02f, 0.95f},
    {Surface::Sand, 0xE3C27E, 0xCFA864, 0.07f, 0.9f},
};

// Middle and half size of the rectangle the touch and goal lines draw.
constexpr glm::vec2 kFieldMid((L::minX + L::maxX) * 0.5f, L::centreY);
// Half extent measured from the middle, which lies at y = -1: (15.18, 7.68 + 1) = (15.18, 8.68).
constexpr glm::vec2 kFieldHalf = glm::vec2(L::maxX - L::boundaryInset, L::maxY - L::boundaryInset) - kFieldMid;

// Distance (world units) to the nearest marking line, negative on the line.
float markings(glm::vec2 w) {
    using glm::vec2;
    const float hw = L::lineHalfWidth;
    const vec2 mid = kFieldMid, half = kFieldHalf;
    // The absolute value turns the filled box into its outline, and subtracting hw gives that
    // outline its thickness. Each later min adds another shape to the union.
    float d = std::abs(sdf::box(w, mid, half)) - hw;
    d = std::min(d, std::abs(w.x - mid.x) - hw);
    d = std::min(d, sdf::ring(w, mid, L::centreCircleRadius, hw));
    d = std::min(d, sdf::circle(w, mid, 0.17f));
    for (float side : {-1.0f, 1.0f}) {
        const float goalX = mid.x + side * half.x;
        const vec2 boxCentre(goalX - side * L::penaltyDepth * 0.5f, L::centreY);
        const float penaltyBox = sdf::box(w, boxCentre, vec2(L::penaltyDepth * 0.5f, L::penaltyHalfSpan));
        d = std::min(d, std::abs(penaltyBox) - hw);
        d = std::min(d, std::abs(sdf::box(w, vec2(goalX - side * L::goalAreaDepth * 0.5f, L::centreY),
                                          vec2(L::goalAreaDepth * 0.5f, L::goalAreaHalfSpan))) -
                            hw);
        const vec2 spot(goalX - side * L::penaltySpotDistance, L::centreY);
        d = std::min(d, sdf::circle(w, spot, 0.13f));
        // Keeps the arc only from the inner edge of the penalty box line outward. The spot is 3.3
        // from the goal line and the radius 2.4, so the arc reaches 5.7, which is 1.1 beyond the
        // 4.6 deep box.
        d = std::min(d, std::max(sdf::ring(w, spot, L::centreCircleRadius, hw), -penaltyBox - hw));
        for (float end : {-1.0f, 1.0f}) {
            const vec2 corner(goalX, mid.y + end * half.y);
            // Intersecting with the field leaves just the quarter of the circle inside the pitch.
            d = std::min(d, std::max(sdf::ring(w, corner, L::cornerArcRadius, hw), sdf::box(w, mid, half)));
        }
    }
    return d;
}

glm::vec3 surfaceColour(const PitchStyle& s, glm::vec2 w, glm::vec2 px, glm::vec2 size) {
    const glm::vec3 light = rgb(s.light), dark = rgb(s.dark);
    glm::vec3 c = light;
    const float fromLeft = w.x - L::minX, fromBottom = w.y - L::minY;
    switch (s.surface) {
        case Surface::Stripes:
        case Surface::Night:
            c = (static_cast<int>(std::floor(fromLeft / (30.6f / 18.0f))) % 2) ? dark : light;
            break;
        case Surface::Checks: {
            const int i = static_cast<int>(std::floor(fromLeft / (30.6f / 16.0f)));
            const int j = static_cast<int>(std::floor(fromBottom / (17.6f / 9.0f)));
            // At w = (1, 0), i = floor(16.3 / 1.9125) = 8 and j = floor(9.8 / 1.956) = 5; the sum
            // 13 is odd, so the tile is dark.
            c = ((i + j) % 2) ? dark : light;
            break;
        }
        case Surface::Court: {
            // Light inside the lines, the darker tone around them.
            c = sdf::box(w, kFieldMid, kFieldHalf) > 0.0f ? dark : light;
            c = glm::mix(c, dark, 0.35f * valueNoise(px, 90.0f, 7u));
            break;
        }
        case Surface::Sand:
            c = glm::mix(light, dark, valueNoise(px, 70.0f, 3u) * 0.6f + valueNoise(px, 18.0f, 5u) * 0.4f);
            break;
    }
    // One offset for all three channels, so grain shifts brightness without tinting.
    const float g = (hashNoise(static_cast<int>(px.x), static_cast<int>(px.y), 11u) - 0.5f) * s.grain;
    c += glm::vec3(g);
    // Gentle darkening toward the edges; the night pitch also gets four floodlight pools.
    const glm::vec2 q = (px / size - 0.5f) * 2.0f;
    float light01 = 1.0f - 0.12f * glm::dot(q, q);
    if (s.surface == Surface::Night) {
        float pools = 0.0f;
        for (glm::vec2 f :
             {glm::vec2(-0.55f, -0.5f), glm::vec2(0.55f, -0.5f), glm::vec2(-0.55f, 0.5f), glm::vec2(0.55f, 0.5f)}) {
            const glm::vec2 e = (q - f) * glm::vec2(1.0f, 1.6f);
            pools += std::exp(-2.2f * glm::dot(e, e));
        }
        // Capping pools at 1.2 limits the gain to 0.72 + 0.456 = 1.176. This can exceed 1, hence
        // the clamp below.
        light01 = 0.72f + 0.38f * std::min(pools, 1.2f) - 0.1f * glm::dot(q, q);
    }
    return glm::clamp(c * light01, 0.0f, 1.0f);
}

}  // namespace

Image makePitch(int index) {
    // The second modulo handles negative indices: -1 gives -1 + 5 = 4, the sand pitch.
    const PitchStyle& s = styles[((index % pitchCount) + pitchCount) % pitchCount];
    const int w = L::textureWidth, h = L::textureHeight;
    const float sx = static_cast<float>(w) / (L::maxX - L::minX), sy = static_cast<float>(h) / (L::maxY - L::minY);
    const glm::vec2 size(static_cast<float>(w), static_cast<float>(h));
    // Image rows run downward while world y runs up, so y is subtracted from maxY.
    auto world = [=](glm::vec2 px) { return glm::vec2(L::minX + px.x / sx, L::maxY - px.y / sy); };

    return drawInBands(w, h, rgb(s.light), [&](Canvas& canvas) {
        // A constant distance far inside the shape makes the fill cover every pixel. It has to
        // come before the lines, which are partly transparent and blend over it.
        canvas.fill([](glm::vec2) { return -10.0f; },
                    [&](glm::vec2 px) { return glm::vec4(surfaceColour(s, world(px), px, size), 1.0f); });
        // Converts world distance to pixels. Both axes are about 33.46 pixels per unit, so their
        // mean serves for either; a line comes out about 5 pixels wide.
        const float scale = 0.5f * (sx + sy);
        canvas.fillColor([&](glm::vec2 px) { return markings(world(px)) * scale; },
                         glm::vec4(1.0f, 1.0f, 1.0f, s.lineAlpha));
    });
}

}  // namespace discup::content
