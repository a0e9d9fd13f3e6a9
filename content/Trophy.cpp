/*
 * Draws the trophy in layers from back to front, with each shape given as a distance function. The
 * part shapes are defined once and combined with min, which gives their union, so the shadow,
 * outline and gold fill all follow the same contours. Later layers cover earlier ones, so the
 * order of the fill calls matters.
 */
#include "content/Trophy.h"

#include <algorithm>
#include <array>

#include "content/Canvas.h"
#include "content/Colors.h"
#include "content/Sdf.h"

namespace discup::content {

Image makeTrophy() {
    const glm::vec4 gold = rgb(0xF5C542), deep = rgb(0xB07A16), shine = rgb(0xFFF1B0);
    Canvas canvas(256, 256, withAlpha(gold, 0.0f));
    // The bowl: a wide cup closed by a flat rim, narrowing towards the stem.
    const std::array<glm::vec2, 8> bowl{
        {{52, 40}, {204, 40}, {200, 96}, {184, 138}, {156, 160}, {100, 160}, {72, 138}, {56, 96}}};
    auto cup = [&](glm::vec2 p) { return sdf::polygon(p, bowl); };
    auto handles = [](glm::vec2 p) { return std::min(sdf::ring(p, {50, 84}, 26, 7), sdf::ring(p, {206, 84}, 26, 7)); };
    auto stem = [](glm::vec2 p) {
        return std::min(sdf::roundedBox(p, {128, 180}, {12, 22}, 4), sdf::roundedBox(p, {128, 204}, {38, 8}, 4));
    };
    auto plinth = [](glm::vec2 p) { return sdf::roundedBox(p, {128, 230}, {62, 18}, 5); };
    auto whole = [&](glm::vec2 p) { return std::min({cup(p), handles(p), stem(p), plinth(p)}); };

    // Subtracting from a distance grows the shape: this one reaches 5 pixels beyond the whole
    // trophy, plinth included.
    canvas.fillColor([&](glm::vec2 p) { return whole(p) - 5.0f; }, glm::vec4(0, 0, 0, 0.45f), 4.0f);  // shadow
    // Three pixels larger than the gold drawn next, which leaves a dark outline showing around it.
    canvas.fillColor([&](glm::vec2 p) { return std::min({cup(p), handles(p), stem(p)}) - 3.0f; }, deep);
    canvas.fill(
        [&](glm::vec2 p) {
            return std::min({cup(p), handles(p), stem(p)});
        },
        [&](glm::vec2 p) {
            // Lit from the upper left: a shine band across the bowl, darker to the right.
            const float t = std::clamp((p.x - 60.0f) / 150.0f, 0.0f, 1.0f);
            // Full at x = 92 and gone 14 pixels to either side; at x = 99 it is 0.5, which mixes
            // in 35% shine.
            const float band = std::clamp(1.0f - std::abs(p.x - 92.0f) / 14.0f, 0.0f, 1.0f);
            return glm::mix(glm::mix(gold, deep, 0.55f * t), shine, 0.7f * band);
        });
    canvas.fillColor([](glm::vec2 p) { return sdf::roundedBox(p, {128, 42}, {78, 5}, 3); }, shine);  // the rim
    canvas.fillColor(plinth, rgb(0x2A1A08));
    // Centred on the plinth, so it has to be drawn after it.
    canvas.fillColor([](glm::vec2 p) { return sdf::star(p, {128, 230}, 12, 5, 5, -sdf::pi / 2); }, gold);
    return canvas.toImage();
}

}  // namespace discup::content
