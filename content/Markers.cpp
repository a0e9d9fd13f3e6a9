/*
 * Paints small textures for play: rings, arrows, a shadow, a bar, the ball's skin, a net and plain
 * shapes. Each function makes its own picture, layers shapes from back to front and returns it, so
 * they can be called in any order. Unions are written as the minimum of distances and cuts as the
 * maximum. The ball skin differs: it first builds a table of patches on a sphere, then looks up
 * the nearest patch for each sampled point.
 */
#include "content/Markers.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/Canvas.h"
#include "content/Colors.h"
#include "content/Sdf.h"
#include "content/SphereMapping.h"

namespace discup::content {
namespace {

// Clear but white, so that filtering at the edges of white shapes does not darken them.
const glm::vec4 clearWhite(1.0f, 1.0f, 1.0f, 0.0f);

// Expects t in 0..1, since mix extrapolates beyond that; makeBar clamps first. Both halves meet at
// yellow: t = 0.25 is midway from green to yellow, 0.75 midway from yellow to red.
glm::vec4 heat(float t) {
    const glm::vec4 green = rgb(0x36C94A), yellow = rgb(0xFFD42A), red = rgb(0xE8302A);
    return t < 0.5f ? glm::mix(green, yellow, t * 2.0f) : glm::mix(yellow, red, t * 2.0f - 1.0f);
}

}  // namespace

Image makeRing() {
    Canvas canvas(128, 128, clearWhite);
    const glm::vec2 c(64.0f);
    // The inner lambda captures by copy because hw is gone once the outer one returns.
    auto ring = [&](float hw) { return [=](glm::vec2 p) { return sdf::ring(p, c, 53.5f, hw); }; };
    // The glow fades to nothing 4.5 px beyond its 56.5 px outer radius, at 61, so it is not cut
    // off by the picture's edge at 64.
    canvas.fillColor(ring(3.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.55f), 9.0f);
    canvas.fillColor(ring(4.5f), glm::vec4(1.0f, 1.0f, 1.0f, 0.95f));
    return canvas.toImage();
}

Image makePowerArrow() {
    // The quad is centred on the disc and as wide as the power circle: the band runs from the
    // middle (under the disc) to the right edge, wide at the disc and narrowing toward the pull.
    return drawInBands(512, 512, withAlpha(rgb(0xFF8A20), 0.0f), [&](Canvas& canvas) {
        const glm::vec2 shape[] = {{256, 222}, {470, 240}, {470, 272}, {256, 290}};
        // The circle is as wide as the band's end, 32 px, and rounds it off. The tip thus lies at
        // x = 486, which is where the gradient below reaches full red (300 + 186).
        auto band = [&](glm::vec2 p) { return std::min(sdf::polygon(p, shape), sdf::circle(p, {470, 256}, 16.0f)); };
        canvas.fillColor([&](glm::vec2 p) { return band(p) - 4.0f; }, glm::vec4(0.3f, 0.04f, 0.02f, 0.7f), 2.0f);
        canvas.fill(band, [](glm::vec2 p) {
            const float t = std::clamp((p.x - 300.0f) / 186.0f, 0.0f, 1.0f);
            return glm::mix(rgb(0xFFE640), rgb(0xF0281E), t);
        });
        canvas.fillColor([&](glm::vec2 p) { return std::max(band(p) + 5.0f, p.y - 250.0f); },
                         glm::vec4(1.0f, 1.0f, 1.0f, 0.35f));
        // Chevrons pointing back at the disc: the way it will go.
        for (float x : {330.0f, 378.0f, 426.0f}) {
            // Chevrons shrink with the narrowing band: h is 22 at x = 330 and about 15.3 at x =
            // 426.
            const float h = 22.0f - (x - 330.0f) * 0.07f;
            auto chevron = [=](glm::vec2 p) {
                return std::min(sdf::segment(p, {x + 10.0f, 256.0f - h * 0.55f}, {x - 6.0f, 256.0f}, 3.5f),
                                sdf::segment(p, {x - 6.0f, 256.0f}, {x + 10.0f, 256.0f + h * 0.55f}, 3.5f));
            };
            canvas.fillColor(chevron, glm::vec4(1.0f, 1.0f, 1.0f, 0.7f));
        }
    });
}

Image makePowerCircle() {
    Canvas canvas(256, 256, clearWhite);
    const glm::vec2 c(128.0f);
    canvas.fill([&](glm::vec2 p) { return sdf::circle(p, c, 122.0f); },
                [&](glm::vec2 p) {
                    const float r = glm::length(p - c) / 122.0f;
                    // Opacity grows with the square of the radius, from 0.1 at the centre to 0.26
                    // at the rim.
                    return glm::vec4(1.0f, 1.0f, 1.0f, 0.1f + 0.16f * r * r);
                });
    canvas.fillColor([&](glm::vec2 p) { return sdf::ring(p, c, 121.0f, 3.5f); }, glm::vec4(1.0f, 1.0f, 1.0f, 0.95f));
    // The inner ring sits at half the radius of the filled circle.
    canvas.fillColor([&](glm::vec2 p) { return sdf::ring(p, c, 61.0f, 1.5f); }, glm::vec4(1.0f, 1.0f, 1.0f, 0.4f));
    return canvas.toImage();
}

Image makeAimArrow() {
    // Laid on the "arrow" mesh: its shaft shows rows 25.6..38.4 of u 0..0.7, its head is the
    // triangle (358, 16), (512, 32), (358, 48).
    Canvas canvas(512, 64, clearWhite);
    const float y = 32.0f, hw = 4.2f;
    auto dashes = [&](glm::vec2 p) {
        const float period = 40.0f;
        // Signed distance to the nearest dash centre, at 60 plus multiples of 40. With 11 px to
        // each side, a dash is 22 px long and the gap 18.
        const float fromMiddle = p.x - 60.0f - period * std::round((p.x - 60.0f) / period);
        // Clipping to x = 36..346 removes the dash centred on 20 and shortens the one centred on
        // 340 to 329..346, ahead of the head.
        const float along = std::max(std::abs(fromMiddle) - 11.0f, std::max(36.0f - p.x, p.x - 346.0f));
        // Half the dash height plus the 2 px outline is 6.2 px, just inside the 6.4 px the mesh's
        // shaft shows on each side of the middle.
        return std::max(along, std::abs(p.y - y) - hw);
    };
    const glm::vec2 head[] = {{361, 19}, {504, 32}, {361, 45}};
    // The head is shrunk by 2.5 px so that its outline, grown by 2 px, still falls within the
    // polygon given above.
    auto arrow = [&](glm::vec2 p) { return std::min(dashes(p), sdf::polygon(p, head) + 2.5f); };
    canvas.fillColor([&](glm::vec2 p) { return arrow(p) - 2.0f; }, glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), 1.5f);
    canvas.fillColor(arrow, glm::vec4(1.0f));
    return canvas.toImage();
}

Image makeShadow() {
    Canvas canvas(128, 128, glm::vec4(0.0f));
    // A constant distance of -10 covers the whole canvas. It is below fillArea's limit of about -9
    // at this softness, so each block counts as solid and skips the test per pixel.
    canvas.fill([](glm::vec2) { return -10.0f; },
                [](glm::vec2 p) {
                    const float r = glm::length(p - glm::vec2(64.0f)) / 64.0f;
                    const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
                    // A smoothstep falloff, level at both ends, so neither the centre nor the rim
                    // shows a crease. Opacity is 0.62 in the middle, 0.31 at half radius and 0
                    // from the rim outward.
                    return glm::vec4(0.0f, 0.0f, 0.0f, 0.62f * t * t * (3.0f - 2.0f * t));
                });
    return canvas.toImage();
}

Image makeBar() {
    Canvas canvas(256, 32, withAlpha(rgb(0xFFD42A), 0.0f));
    // The corner radius equals half the height, so the ends are half circles.
    auto body = [](glm::vec2 p) { return sdf::roundedBox(p, {128, 16}, {125, 13}, 13.0f); };
    canvas.fillColor([&](glm::vec2 p) { return body(p) - 1.0f; }, glm::vec4(0.08f, 0.08f, 0.1f, 0.9f));
    canvas.fill([&](glm::vec2 p) { return body(p) + 2.0f; },
                [](glm::vec2 p) {
                    // The colours span x = 6..250, which puts yellow at the bar's middle, x = 128.
                    const glm::vec4 c = heat(std::clamp((p.x - 6.0f) / 244.0f, 0.0f, 1.0f));
                    return shade(c, p.y > 18.0f ? -0.12f : 0.0f);
                });
    canvas.fillColor([&](glm::vec2 p) { return std::max(body(p) + 5.0f, p.y - 14.0f); },
                     glm::vec4(1.0f, 1.0f, 1.0f, 0.38f));
    return canvas.toImage();
}

Image makeBallSkin() {
    const int w = 512, h = 256;
    const float g = 1.6180339887f;
    // The corners of an icosahedron, built from the golden ratio g. Each becomes the centre of one
    // of the ball's twelve dark pentagons.
    std::array<glm::vec3, 12> ico = {{{0, 1, g},
                                      {0, 1, -g},
                                      {0, -1, g},
                                      {0, -1, -g},
                                      {1, g, 0},
                                      {1, -g, 0},
                                      {-1, g, 0},
                                      {-1, -g, 0},
                                      {g, 0, 1},
                                      {g, 0, -1},
                                      {-g, 0, 1},
                                      {-g, 0, -1}}};
    for (glm::vec3& v : ico) v = glm::normalize(v);
    // Vertices 0 and 2 share an edge. Their dot product is about 0.447, while vertices that are
    // not neighbours give -0.447 or -1, so the small tolerance used below cannot admit a wrong
    // one.
    const float edgeDot = glm::dot(ico[0], ico[2]);  // neighbours are the closest vertices

    // Per vertex: its tangent frame and, in that gnomonic plane, the pentagon corners and the
    // seam from each corner to the middle of the edge toward that neighbour.
    struct Patch {
        glm::vec3 n, e1, e2;
        // After sorting, entry m of both arrays belongs to the same neighbour, and entries go
        // round the pentagon by angle.
        std::array<glm::vec2, 5> corner, middle;
    };
    std::array<Patch, 12> patches;
    for (std::size_t i = 0; i < ico.size(); ++i) {
        Patch& pt = patches[i];
        pt.n = ico[i];
        // The cross product needs an axis that is not parallel to n. These normals reach only
        // about 0.85 in y, so the Y axis serves them all.
        pt.e1 = glm::normalize(glm::cross(std::abs(pt.n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), pt.n));
        pt.e2 = glm::cross(pt.n, pt.e1);
        auto project = [&](glm::vec3 d) {
            // Scales d onto the plane touching the sphere at n, which requires d to point to the
            // same side as n.
            const glm::vec3 q = d / glm::dot(d, pt.n);
            return glm::vec2(glm::dot(q, pt.e1), glm::dot(q, pt.e2));
        };
        std::array<std::pair<float, glm::vec2>, 5> around{};
        int k = 0;
        for (std::size_t j = 0; j < ico.size(); ++j) {
            if (j == i || glm::dot(ico[i], ico[j]) < edgeDot - 1e-3f) continue;
            // Cutting each edge a third of the way along gives the pentagon's corners, as on a
            // classic football.
            const glm::vec2 c = project(ico[i] + (ico[j] - ico[i]) / 3.0f);
            around[static_cast<std::size_t>(k++)] = {std::atan2(c.y, c.x), c};
            pt.middle[static_cast<std::size_t>(k - 1)] = project((ico[i] + ico[j]) * 0.5f);
        }
        // Neighbours turn up in table order, which would make the polygon cross itself. Sorting
        // indices instead of values lets corners and middles be reordered alike.
        std::array<std::size_t, 5> order = {0, 1, 2, 3, 4};
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return around[a].first < around[b].first; });
        // A copy is needed because pt.middle is overwritten while it is being reordered.
        std::array<glm::vec2, 5> middles = pt.middle;
        for (std::size_t m = 0; m < 5; ++m) {
            pt.corner[m] = around[order[m]].second;
            pt.middle[m] = middles[order[m]];
        }
    }

    Canvas canvas(w, h, rgb(0xF4F4F2));
    // The picture's height covers pi radians, so one radian is about 81.5 px. This turns plane
    // distances into approximate pixels for the soft edge.
    const float pxPerRadian = static_cast<float>(h) / sdf::pi;
    auto nearest = [&](glm::vec2 px) -> std::pair<const Patch*, glm::vec2> {
        // Rows count downward while v runs upward, hence the 1 minus.
        const glm::vec3 d = sphereDirection(px.x / static_cast<float>(w), 1.0f - px.y / static_cast<float>(h));
        const Patch* best = &patches[0];
        for (const Patch& pt : patches)
            if (glm::dot(d, pt.n) > glm::dot(d, best->n)) best = &pt;
        // The nearest vertex is never more than about 37 degrees away, so this divisor stays well
        // above zero.
        const glm::vec3 q = d / glm::dot(d, best->n);
        return {best, glm::vec2(glm::dot(q, best->e1), glm::dot(q, best->e2))};
    };
    canvas.fill([](glm::vec2) { return -10.0f; },
                [&](glm::vec2 px) {
                    const float shadeAmount = 0.04f * valueNoise(px, 24.0f, 9u);
                    return shade(rgb(0xF4F4F2), -shadeAmount);
                });
    canvas.fillColor(
        [&](glm::vec2 px) {
            auto [pt, q] = nearest(px);
            float d = 1e9f;
            // Each patch draws only its half of a seam, up to the edge's middle; the neighbouring
            // patch draws the rest.
            for (std::size_t m = 0; m < 5; ++m) d = std::min(d, sdf::segment(q, pt->corner[m], pt->middle[m], 0.0f));
            return d * pxPerRadian - 1.1f;
        },
        rgb(0xA8A8AC));
    // Pentagons are painted after the seams and so cover the seam ends at their corners.
    canvas.fillColor(
        [&](glm::vec2 px) {
            auto [pt, q] = nearest(px);
            return sdf::polygon(q, pt->corner) * pxPerRadian;
        },
        rgb(0x1B1B20));
    return canvas.toImage();
}

Image makeNet() {
    Canvas canvas(128, 128, clearWhite);
    // The period divides 128 evenly, so the net continues without a break when the picture is
    // tiled.
    const float period = 32.0f;
    auto strings = [&](glm::vec2 p) {
        const float a = p.x + p.y, b = p.x - p.y;
        // The factor 0.7071 turns an offset in x + y into the distance at right angles to the
        // diagonal string.
        const float da = std::abs(a - period * std::round(a / period)) * 0.7071f;
        const float db = std::abs(b - period * std::round(b / period)) * 0.7071f;
        return std::min(da, db) - 1.3f;
    };
    canvas.fillColor([&](glm::vec2 p) { return strings(p) - 1.0f; }, glm::vec4(1.0f, 1.0f, 1.0f, 0.25f), 2.0f);
    canvas.fillColor(strings, glm::vec4(1.0f, 1.0f, 1.0f, 0.9f));
    return canvas.toImage();
}

Image makeBadgeRim() {
    Canvas canvas(128, 128, clearWhite);
    const glm::vec2 c(64.0f);
    // Radii in pixels of the half size 64: band 51.2 .. 62.1.
    canvas.fillColor([&](glm::vec2 p) { return sdf::ring(p, c, 59.0f, 4.5f); }, glm::vec4(0.0f, 0.0f, 0.0f, 0.4f),
                     3.0f);
    canvas.fillColor([&](glm::vec2 p) { return sdf::ring(p, c, 56.65f, 5.45f); }, rgb(0x1A2130));
    // Covers radii 52.65 to 60.65, leaving about 1.45 px of the dark band visible on each side.
    canvas.fill([&](glm::vec2 p) { return sdf::ring(p, c, 56.65f, 4.0f); },
                [&](glm::vec2 p) {
                    // A little lighter at the top, as if lit from above.
                    const float t = std::clamp((p.y - 8.0f) / 112.0f, 0.0f, 1.0f);
                    return glm::mix(glm::vec4(1.0f), glm::vec4(0.82f, 0.84f, 0.88f, 1.0f), t);
                });
    return canvas.toImage();
}

Image makeDot() {
    Canvas canvas(128, 128, clearWhite);
    // The 2 px margin keeps the soft edge inside the picture.
    canvas.fillColor([](glm::vec2 p) { return sdf::circle(p, glm::vec2(64.0f), 62.0f); }, glm::vec4(1.0f));
    return canvas.toImage();
}

Image makeWhite() {
    Image image{4, 4, {}};
    // 4 x 4 pixels of 4 bytes make 64, all at 255: opaque white.
    image.rgba.assign(64, 255);
    return image;
}

}  // namespace discup::content
