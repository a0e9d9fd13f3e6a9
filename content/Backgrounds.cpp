/*
 * Paints four background pictures from formulas, with no image files. Each shape is a function
 * giving a pixel's signed distance to its edge, negative inside, and a colour or colour function
 * fills it. Layers are painted back to front, so the order of the calls in a picture decides what
 * covers what. Positions are in pixels with y growing downward, and the scattered stars come from
 * fixed seeds.
 */
#include "content/Backgrounds.h"

#include <cmath>

#include "content/Canvas.h"
#include "content/Colors.h"
#include "content/Sdf.h"

namespace discup::content {
namespace {

using glm::vec2;
using glm::vec4;

// The pictures below use coordinates written for this size, such as 512 for the middle, so a
// change here does not rescale them.
constexpr int width = 1024, height = 576;

// A constant distance well below zero puts every pixel inside the shape, so the fill covers the
// whole canvas.
auto everywhere() {
    return [](vec2) { return -10.0f; };
}

void verticalGradient(Canvas& canvas, vec4 top, vec4 bottom) {
    canvas.fill(everywhere(), [&](vec2 p) { return glm::mix(top, bottom, p.y / static_cast<float>(height)); });
}

// Sunburst of `count` wedges around centre, alternately painted in colour.
void rays(Canvas& canvas, vec2 centre, int count, float rotation, vec4 colour) {
    canvas.fill(
        [&](vec2 p) {
            const vec2 d = p - centre;
            const float a = std::atan2(d.y, d.x) - rotation;
            const float wedge = 2.0f * sdf::pi / static_cast<float>(count);
            // Measures from the nearest ray's middle, at 0.75 of a wedge; the painted half runs
            // from 0.5 to 1. At 0.6 wedges this gives -0.15, and 0.15 - 0.25 is negative, so
            // inside; at 0.2 it gives 0.45, outside.
            const float fromMiddle = a / wedge - 0.75f - std::round(a / wedge - 0.75f);  // -0.5..0.5 wedges
            // Angle times radius turns the result into pixels, so a ray's edge is equally sharp
            // near the centre and far out.
            return (std::abs(fromMiddle) - 0.25f) * wedge * std::max(glm::length(d), 1.0f);
        },
        [&](vec2 p) {
            const float r = glm::length(p - centre) / static_cast<float>(width);
            // Full colour up to a tenth of the width from the centre, then fading to nothing at
            // 1.1 widths.
            return withAlpha(colour, colour.a * std::clamp(1.1f - r, 0.0f, 1.0f));
        });
}

void vignette(Canvas& canvas, float strength) {
    canvas.fill(everywhere(), [&](vec2 p) {
        // q runs from -1 to 1 on both axes, so the darkening is 0 in the middle, half strength at
        // the middle of an edge and full in the corners.
        const vec2 q = (p / vec2(width, height) - 0.5f) * 2.0f;
        return vec4(0.0f, 0.0f, 0.0f, strength * std::clamp(glm::dot(q, q) * 0.5f, 0.0f, 1.0f));
    });
}

void stars(Canvas& canvas, unsigned seed, int count, float maxY, vec4 colour) {
    for (int i = 0; i < count; ++i) {
        // The second argument picks a separate noise value for x, y, size and brightness; sharing
        // one would tie these together.
        const vec2 c(hashNoise(i, 1, seed) * width, hashNoise(i, 2, seed) * maxY);
        const float r = 3.0f + 7.0f * hashNoise(i, 3, seed);
        canvas.fillArea(
            static_cast<int>(c.x - r - 2), static_cast<int>(c.y - r - 2), static_cast<int>(c.x + r + 3),
            static_cast<int>(c.y + r + 3), [&](vec2 p) { return sdf::star(p, c, r, r * 0.42f, 5, -sdf::pi * 0.5f); },
            [&](vec2) { return withAlpha(colour, colour.a * (0.4f + 0.6f * hashNoise(i, 4, seed))); });
    }
}

void egypt(Canvas& canvas) {
    verticalGradient(canvas, rgb(0xF6C45A), rgb(0xF9E7B5));
    const vec2 sun(720.0f, 190.0f);
    rays(canvas, sun, 24, 0.0f, vec4(1.0f, 1.0f, 1.0f, 0.16f));
    canvas.fillColor([&](vec2 p) { return sdf::circle(p, sun, 120.0f); }, vec4(1.0f, 0.96f, 0.8f, 0.25f), 30.0f);
    canvas.fillColor([&](vec2 p) { return sdf::circle(p, sun, 84.0f); }, rgb(0xFFF3C4));
    // Pyramids: lit face and shaded face, far ones paler.
    struct Pyramid {
        float x, base, h;
        float haze;
    };
    // Listed back to front, since later pyramids cover earlier ones; a haze above 0.3 also sets
    // the base 40 pixels higher, at y 470.
    constexpr Pyramid pyramids[] = {
        {250, 470, 230, 0.45f}, {560, 480, 150, 0.5f}, {130, 520, 330, 0.0f}, {430, 540, 260, 0.1f}};
    for (const Pyramid& p : pyramids) {
        const float baseY = 470.0f + (p.haze > 0.3f ? 0.0f : 40.0f);
        const vec2 top(p.x, baseY - p.h * 1.0f), left(p.x - p.base * 0.5f, baseY), right(p.x + p.base * 0.5f, baseY);
        // The edge between the faces meets the ground right of the apex, leaving 62 % of the base
        // to the lit face and 38 % to the shaded one.
        const vec2 mid(p.x + p.base * 0.12f, baseY);
        const vec4 lit = glm::mix(rgb(0xD9A24A), rgb(0xF3D9A0), p.haze),
                   dark = glm::mix(rgb(0xA8702E), rgb(0xE6C48A), p.haze);
        canvas.fillColor([&](vec2 q) { return sdf::triangle(q, top, left, mid); }, lit);
        canvas.fillColor([&](vec2 q) { return sdf::triangle(q, top, mid, right); }, dark);
    }
    // Dunes in front.
    canvas.fill(
        [](vec2 p) { return (500.0f + 22.0f * std::sin(p.x * 0.006f + 1.0f) + 10.0f * std::sin(p.x * 0.017f)) - p.y; },
        [](vec2 p) { return glm::mix(rgb(0xE8B96A), rgb(0xC98F44), std::clamp((p.y - 480.0f) / 96.0f, 0.0f, 1.0f)); });
    // Height of the crest minus p.y is negative below the crest, which fills everything down to
    // the bottom edge.
    canvas.fillColor([](vec2 p) { return (540.0f + 14.0f * std::sin(p.x * 0.009f + 3.0f)) - p.y; },
                     rgb(0xBF8440, 0.8f));
}

void mexico(Canvas& canvas) {
    verticalGradient(canvas, rgb(0xF0407F), rgb(0xB81E63));
    rays(canvas, vec2(512.0f, 620.0f), 20, 0.1f, vec4(1.0f, 0.85f, 0.3f, 0.14f));
    // The centre lies below the bottom edge (y 576), so only the top of the sun shows, from y 410
    // down.
    canvas.fillColor([](vec2 p) { return sdf::circle(p, vec2(512.0f, 600.0f), 190.0f); }, rgb(0xFFC23A, 0.9f));
    canvas.fillColor([](vec2 p) { return sdf::ring(p, vec2(512.0f, 600.0f), 215.0f, 8.0f); }, rgb(0xFFE07A, 0.7f));
    // Papel picado bunting on two sagging strings.
    constexpr unsigned flagColours[] = {0x19C3C9, 0x18A558, 0xFFD21F, 0xFF7A1A, 0x7B3FE4, 0xFFFFFF};
    for (int row = 0; row < 2; ++row) {
        const float y0 = 40.0f + 110.0f * static_cast<float>(row), sag = 40.0f;
        // A parabola: the string hangs lowest, at y0 + 40, at x 512, and would be back at y0 560
        // pixels to either side, outside the picture.
        auto stringY = [&](float x) { return y0 + sag * (1.0f - std::pow((x - 512.0f) / 560.0f, 2.0f)); };
        canvas.fillColor([&](vec2 p) { return std::abs(p.y - stringY(p.x)) - 1.5f; }, vec4(1.0f, 1.0f, 1.0f, 0.8f));
        for (int i = 0; i < 13; ++i) {
            // The second row is shifted by half the spacing of 78, so its flags hang below the
            // gaps of the first.
            const float x = 40.0f + 78.0f * static_cast<float>(i) + 39.0f * static_cast<float>(row);
            const float y = stringY(x);
            const vec4 c = rgb(flagColours[(i + row * 3) % 6]);
            const vec2 shape[] = {{x - 30, y}, {x + 30, y},      {x + 30, y + 52}, {x + 15, y + 62},
                                  {x, y + 52}, {x - 15, y + 62}, {x - 30, y + 52}};
            canvas.fillArea(
                static_cast<int>(x - 34), static_cast<int>(y - 2), static_cast<int>(x + 34), static_cast<int>(y + 66),
                [&](vec2 p) {
                    // The smallest distance joins the three holes into one shape; the maximum with
                    // its negative then cuts them out of the flag. In the middle of the round hole
                    // cut is -9, so the result is at least 9: outside.
                    const float cut = std::min({sdf::circle(p, {x, y + 26}, 9.0f),
                                                sdf::regularPolygon(p, {x - 17, y + 14}, 6.0f, 4, 0.0f),
                                                sdf::regularPolygon(p, {x + 17, y + 14}, 6.0f, 4, 0.0f)});
                    return std::max(sdf::polygon(p, shape), -cut);
                },
                [&](vec2) { return c; });
        }
    }
    vignette(canvas, 0.35f);
}

void world(Canvas& canvas) {
    canvas.fill(everywhere(), [](vec2 p) {
        const float r = glm::length(p - vec2(512.0f, 300.0f)) / 620.0f;
        return glm::mix(rgb(0x2E7BE0), rgb(0x0B2A6E), std::clamp(r, 0.0f, 1.0f));
    });
    stars(canvas, 21u, 40, 576.0f, vec4(1.0f, 1.0f, 1.0f, 0.7f));
    const vec2 c(512.0f, 330.0f);
    const float r = 230.0f;
    canvas.fillColor([&](vec2 p) { return sdf::circle(p, c, r + 30.0f); }, vec4(0.6f, 0.85f, 1.0f, 0.25f), 40.0f);
    canvas.fill([&](vec2 p) { return sdf::circle(p, c, r); },
                [&](vec2 p) {
                    const vec2 q = (p - c) / r;
                    return glm::mix(rgb(0x4FA8F5), rgb(0x1850B0),
                                    std::clamp(0.5f + 0.5f * (q.x + q.y) * 0.7f, 0.0f, 1.0f));
                });
    // Latitude and longitude lines of the globe.
    canvas.fillColor(
        [&](vec2 p) {
            // Globe coordinates, -1 to 1 across the radius. The clamp keeps 1 - q.y * q.y from
            // going negative for pixels above or below the globe.
            const vec2 q = glm::clamp((p - c) / r, -1.0f, 1.0f);
            float d = 1e9f;
            for (float lat : {-0.6f, -0.3f, 0.0f, 0.3f, 0.6f}) d = std::min(d, std::abs(q.y - lat));
            // Half the globe's width at this height, by which the longitude lines narrow toward
            // the poles: at q.y 0.6 it is 0.8, so the line for 0.4 passes through x 0.32.
            const float z = std::sqrt(std::max(1.0f - q.y * q.y, 1e-4f));
            for (float lon : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f})
                d = std::min(d, std::abs(q.x - lon * z) / std::max(std::abs(lon) + 0.3f, 1.0f));
            // Scaled back to pixels, the lines reach 2.2 to either side; the maximum with the
            // circle cuts them off at the globe's edge.
            return std::max(d * r - 2.2f, sdf::circle(p, c, r));
        },
        vec4(1.0f, 1.0f, 1.0f, 0.75f));
    canvas.fillColor([&](vec2 p) { return sdf::ring(p, c, r, 4.0f); }, vec4(1.0f));
    canvas.fillColor(
        [&](vec2 p) { return std::max(sdf::circle(p, c, r - 10.0f), sdf::circle(p, c + vec2(-70, -90), r * 0.9f)); },
        vec4(1.0f, 1.0f, 1.0f, 0.12f));
    vignette(canvas, 0.3f);
}

void worldCupTow(Canvas& canvas) {
    canvas.fill(everywhere(), [](vec2 p) {
        const float r = glm::length(p - vec2(512.0f, 260.0f)) / 640.0f;
        return glm::mix(rgb(0xC0202E), rgb(0x4A0610), std::clamp(r, 0.0f, 1.0f));
    });
    rays(canvas, vec2(512.0f, 260.0f), 28, 0.0f, rgb(0xFFD04A, 0.16f));
    stars(canvas, 5u, 26, 576.0f, rgb(0xFFD96A, 0.8f));
    // Trophy: cup, handles, stem and plinth.
    const vec4 gold = rgb(0xF2C03A), goldDark = rgb(0xB07A16);
    auto cup = [](vec2 p) {
        const float bowl = std::max(sdf::circle(p, {512, 200}, 118.0f), p.y - 300.0f + 0.0f * p.x);
        const float rim = sdf::box(p, {512, 200}, {118, 200});
        return std::max(std::max(bowl, rim), 130.0f - p.y);
    };
    auto handles = [](vec2 p) {
        return std::min(sdf::ring(p, {390, 190}, 42.0f, 10.0f), sdf::ring(p, {634, 190}, 42.0f, 10.0f));
    };
    auto stem = [](vec2 p) {
        const vec2 v[] = {{482, 300}, {542, 300}, {528, 400}, {496, 400}};
        return std::min({sdf::polygon(p, v), sdf::roundedBox(p, {512, 418}, {70, 20}, 6.0f),
                         sdf::roundedBox(p, {512, 456}, {96, 24}, 6.0f)});
    };
    // The handles are cut away inside the cup except for a one-pixel overlap, which leaves no gap
    // where they join.
    auto trophy = [&](vec2 p) { return std::min({cup(p), std::max(handles(p), -cup(p) - 1.0f), stem(p)}); };
    // Shadow first, then the outline, which is the same shape grown by 4 pixels, then the body;
    // another order would hide the gold.
    canvas.fillColor([&](vec2 p) { return trophy(p - vec2(8, 12)); }, vec4(0.0f, 0.0f, 0.0f, 0.35f), 10.0f);
    canvas.fillColor([&](vec2 p) { return trophy(p) - 4.0f; }, shade(goldDark, -0.3f));
    canvas.fill(trophy, [&](vec2 p) {
        // Squaring t keeps the left side bright for longer: halfway, at x 515, only a quarter of
        // the dark gold is mixed in.
        const float t = std::clamp((p.x - 390.0f) / 250.0f, 0.0f, 1.0f);
        return glm::mix(shade(gold, 0.35f), goldDark, t * t);
    });
    canvas.fillColor(
        [&](vec2 p) {
            // Adding 8 shrinks the cup by that much, so the shine keeps clear of its rim.
            return std::max(cup(p) + 8.0f, sdf::circle(p, {470, 150}, 90.0f));
        },
        vec4(1.0f, 1.0f, 1.0f, 0.25f));
    canvas.fillColor([](vec2 p) { return sdf::star(p, {512, 215}, 44.0f, 19.0f, 5, -sdf::pi * 0.5f); }, rgb(0x8E1020));
    vignette(canvas, 0.4f);
}

}  // namespace

Image makeBackground(int index) {
    return drawInBands(width, height, rgb(0x000000), [index](Canvas& canvas) {
        constexpr int kPictures = 4;  // egypt, mexico, world, worldcuptow
        // The remainder of a negative number is negative in C++, so 4 is added and the remainder
        // taken again: -1 becomes 3, the last picture, and 5 becomes 1.
        switch (((index % kPictures) + kPictures) % kPictures) {
            case 0:
                egypt(canvas);
                break;
            case 1:
                mexico(canvas);
                break;
            case 2:
                world(canvas);
                break;
            default:
                worldCupTow(canvas);
                break;
        }
    });
}

}  // namespace discup::content
