/*
 * Builds button, panel and card faces from one distance function per shape, offset, grown or
 * shrunk to make lips, rims and highlights. Both buttons go through the same painting routine and
 * differ only in shape and size, while the panel and card use a simpler gradient with border
 * lines. Each maker paints on its own clear canvas and returns it as an Image.
 */
#include "content/Buttons.h"

#include "content/Canvas.h"
#include "content/Colors.h"
#include "content/Sdf.h"

namespace discup::content {
namespace {

// Paints a bevelled glossy face over the shape `body` (pixels); the lip is the same shape `lip`
// pixels lower. top and bottom bound the face vertically for its gradient.
template <class Body>
void paintFace(Canvas& canvas, Body body, glm::vec4 base, float lip, float top, float bottom) {
    const glm::vec4 edge = shade(base, -0.55f);
    // The lip is painted first, and the face then covers all but the strip that sticks out below.
    canvas.fillColor([&](glm::vec2 p) { return body(p - glm::vec2(0.0f, lip)) - 1.0f; }, shade(base, -0.45f));
    canvas.fillColor([&](glm::vec2 p) { return body(p) - 1.0f; }, edge);
    // Shrinking the face by 1.5 pixels over an edge grown by 1 leaves a dark outline 2.5 pixels
    // wide.
    canvas.fill([&](glm::vec2 p) { return body(p) + 1.5f; },
                [&](glm::vec2 p) {
                    // Needs bottom greater than top, or the division breaks down.
                    const float t = std::clamp((p.y - top) / (bottom - top), 0.0f, 1.0f);
                    return glm::mix(shade(base, 0.28f), shade(base, -0.08f), t);
                });
    // Gloss over the upper half, fading downward.
    const float mid = top + (bottom - top) * 0.48f;
    canvas.fill([&](glm::vec2 p) { return std::max(body(p) + 5.0f, p.y - mid); },
                [&](glm::vec2 p) {
                    const float t = std::clamp((p.y - top) / (mid - top), 0.0f, 1.0f);
                    // Opacity falls from 0.44 at the top to 0.06 at mid, so the gloss still ends
                    // in a faint step.
                    return glm::vec4(1.0f, 1.0f, 1.0f, 0.38f * (1.0f - t) + 0.06f);
                });
    // Thin light rim along the top edge.
    canvas.fillColor([&](glm::vec2 p) { return std::max(std::abs(body(p) + 2.5f) - 1.0f, p.y - mid); },
                     glm::vec4(1.0f, 1.0f, 1.0f, 0.35f));
}

}  // namespace

Image makeButton(std::uint32_t colour) {
    const glm::vec4 base = rgb(colour);
    Canvas canvas(256, 96, withAlpha(base, 0.0f));
    const float lip = 7.0f;
    // Centres the face in the height left after the lip and 3 pixel margins: it spans y = 3 to 86
    // and the lip reaches 93 of 96. A larger lip shrinks the face instead of leaving the canvas.
    const glm::vec2 centre(128.0f, (3.0f + 96.0f - 3.0f - lip) * 0.5f);
    const glm::vec2 half(124.0f, (96.0f - 6.0f - lip) * 0.5f);
    auto body = [=](glm::vec2 p) { return sdf::roundedBox(p, centre, half, 30.0f); };
    paintFace(canvas, body, base, lip, centre.y - half.y, centre.y + half.y);
    return canvas.toImage();
}

Image makeRoundButton(std::uint32_t colour) {
    const glm::vec4 base = rgb(colour);
    Canvas canvas(128, 128, withAlpha(base, 0.0f));
    // The same budget for a circle: r = 57.5, so the face spans y = 3 to 118 and the lip ends at
    // 125 of 128.
    const float lip = 7.0f, r = (128.0f - 6.0f - lip) * 0.5f;
    const glm::vec2 centre(64.0f, 3.0f + r);
    auto body = [=](glm::vec2 p) { return sdf::circle(p, centre, r); };
    paintFace(canvas, body, base, lip, centre.y - r, centre.y + r);
    return canvas.toImage();
}

Image makePanel() {
    const glm::vec4 base = rgb(0x141C30);
    Canvas canvas(256, 256, withAlpha(base, 0.0f));
    // A half size of 124 around 128 leaves 4 clear pixels on every side.
    auto body = [](glm::vec2 p) { return sdf::roundedBox(p, glm::vec2(128.0f), glm::vec2(124.0f), 30.0f); };
    canvas.fill(body, [&](glm::vec2 p) {
        const float t = p.y / 256.0f;
        return withAlpha(glm::mix(shade(base, 0.08f), base, t), 0.86f);
    });
    // Both borders lie inside the edge: a 2.4 pixel line centred 2 pixels in, then a fainter 1.2
    // pixel line centred 6 pixels in.
    canvas.fillColor([&](glm::vec2 p) { return std::abs(body(p) + 2.0f) - 1.2f; }, glm::vec4(1.0f, 1.0f, 1.0f, 0.22f));
    canvas.fillColor([&](glm::vec2 p) { return std::abs(body(p) + 6.0f) - 0.6f; }, glm::vec4(1.0f, 1.0f, 1.0f, 0.06f));
    return canvas.toImage();
}

Image makeCard() {
    Canvas canvas(256, 320, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    auto body = [](glm::vec2 p) {
        return sdf::roundedBox(p, glm::vec2(128.0f, 160.0f), glm::vec2(124.0f, 156.0f), 26.0f);
    };
    canvas.fill(body, [](glm::vec2 p) {
        const float t = p.y / 320.0f;
        // Pure grey from 1.0 down to 0.78 carries no hue of its own, so multiplying by a tint
        // keeps the tint's colour and only darkens it downward.
        return glm::vec4(glm::vec3(glm::mix(1.0f, 0.78f, t)), 0.96f);
    });
    canvas.fillColor([&](glm::vec2 p) { return std::abs(body(p) + 2.0f) - 1.4f; }, glm::vec4(1.0f, 1.0f, 1.0f, 0.9f));
    return canvas.toImage();
}

}  // namespace discup::content
