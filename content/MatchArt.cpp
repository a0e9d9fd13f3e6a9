/*
 * Draws the panels, frames, lights and pointers of the match screens by stacking distance-function
 * shapes on a Canvas. The usual stack is a blurred, often shifted shadow, then a slightly grown
 * dark silhouette, then the bright shape itself; what remains visible of the silhouette becomes
 * the outline, so changing the order of the fills loses it. Taking the absolute value of a
 * distance turns a solid shape into a line along its edge. The functions share no state, and sizes
 * are in picture pixels with y running down.
 */
#include "content/MatchArt.h"

#include <algorithm>
#include <cmath>

#include "content/Canvas.h"
#include "content/Colors.h"
#include "content/Sdf.h"

namespace discup::content {
namespace {

// A tick mark through three points, as two round-ended strokes.
float tick(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c, float halfWidth) {
    // Both strokes end in b with the same round cap, so the bend has no notch.
    return std::min(sdf::segment(p, a, b, halfWidth), sdf::segment(p, b, c, halfWidth));
}

}  // namespace

// Width and height must exceed 20, twice the margin, or the card has no extent left. The body runs
// from y = 7 to height - 13, because the centre sits 3 pixels high to leave more room below for
// the shadow.
Image makeMatchPanel(int width, int height, int header) {
    const glm::vec4 top = rgb(0x26355A), bottom = rgb(0x141B30), band = rgb(0x31467A);
    Canvas canvas(width, height, withAlpha(bottom, 0.0f));
    const glm::vec2 size = canvas.size();
    // Small cards get smaller corners: a 400 x 100 card has radius 20, while a 300 x 300 one
    // reaches the limit of 36.
    const float margin = 10.0f, radius = std::min(36.0f, std::min(size.x, size.y) * 0.2f);
    const glm::vec2 centre(size.x * 0.5f, size.y * 0.5f - 3.0f);
    const glm::vec2 half = size * 0.5f - glm::vec2(margin);
    auto body = [=](glm::vec2 p) { return sdf::roundedBox(p, centre, half, radius); };
    const float bodyTop = centre.y - half.y, bodyBottom = centre.y + half.y;

    // Sampling at p minus an offset moves the shape by plus that offset, here 5 pixels down.
    canvas.fillColor([&](glm::vec2 p) { return body(p - glm::vec2(0.0f, 5.0f)) + 1.0f; },
                     glm::vec4(0.0f, 0.0f, 0.0f, 0.5f), 8.0f);
    canvas.fill(body, [&](glm::vec2 p) {
        const float t = std::clamp((p.y - bodyTop) / (bodyBottom - bodyTop), 0.0f, 1.0f);
        return withAlpha(glm::mix(top, bottom, t), 0.97f);
    });
    // The test also keeps the gradient below from dividing by zero, since line equals bodyTop when
    // header is 0.
    if (header > 0) {
        const float line = bodyTop + static_cast<float>(header);
        // The band stays 3 pixels inside the edge, exactly the width of the rim drawn later, and
        // stops at the dividing line; with header = 40 that is y = 47.
        canvas.fill([&](glm::vec2 p) { return std::max(body(p) + 3.0f, p.y - line); },
                    [&](glm::vec2 p) {
                        const float t = std::clamp((p.y - bodyTop) / (line - bodyTop), 0.0f, 1.0f);
                        return withAlpha(glm::mix(shade(band, 0.12f), band, t), 0.97f);
                    });
        canvas.fillColor([&](glm::vec2 p) { return std::max(body(p) + 3.0f, std::abs(p.y - line) - 1.0f); },
                         glm::vec4(1.0f, 1.0f, 1.0f, 0.28f));
    }
    // A light rim, brighter along the top, and a faint inner line.
    canvas.fill([&](glm::vec2 p) { return std::abs(body(p) + 1.5f) - 1.5f; },
                [&](glm::vec2 p) {
                    // Rim alpha falls from 0.45 at the top to 0.2 at the bottom.
                    const float t = std::clamp((p.y - bodyTop) / (bodyBottom - bodyTop), 0.0f, 1.0f);
                    return glm::vec4(1.0f, 1.0f, 1.0f, 0.45f - 0.25f * t);
                });
    canvas.fillColor([&](glm::vec2 p) { return std::abs(body(p) + 6.0f) - 0.6f; }, glm::vec4(1.0f, 1.0f, 1.0f, 0.08f));
    return canvas.toImage();
}

Image makeSelectRing() {
    const glm::vec4 gold = rgb(0xFFD23A);
    Canvas canvas(128, 128, withAlpha(gold, 0.0f));
    const glm::vec2 c(64.0f);
    // The ring mesh shows texture radii 51.2..64: a glow outside, the band, a dark edge inside.
    canvas.fillColor([&](glm::vec2 p) { return sdf::ring(p, c, 58.0f, 4.0f); }, withAlpha(gold, 0.55f), 6.0f);
    // Dark from radius 52 to 61; the bright band over it covers 53.8..60.2, so 1.8 pixels stay
    // dark inside and 0.8 outside.
    canvas.fillColor([&](glm::vec2 p) { return sdf::ring(p, c, 56.5f, 4.5f); }, rgb(0x3A2A00, 0.7f));
    canvas.fill([&](glm::vec2 p) { return sdf::ring(p, c, 57.0f, 3.2f); },
                [&](glm::vec2 p) {
                    // Pale at the band's inner edge (53.8), full gold at its outer edge (60.2).
                    const float t = std::clamp((glm::length(p - c) - 53.8f) / 6.4f, 0.0f, 1.0f);
                    return glm::mix(rgb(0xFFF6C0), gold, t);
                });
    return canvas.toImage();
}

Image makeFormationTick() {
    const glm::vec4 green = rgb(0x4BE36A);
    // 3.8 x 2.6 units over a formation button of 3.3 x 2.2.
    Canvas canvas(256, 176, withAlpha(green, 0.0f));
    // At about 67 pixels per unit the button is roughly 222 x 149 pixels, so this 224 x 152
    // outline runs along its edge.
    const glm::vec2 c(128.0f, 90.0f), half(112.0f, 76.0f);
    // The outline is 9 pixels wide, 4.5 to each side of the rounded box's edge.
    auto frame = [=](glm::vec2 p) { return std::abs(sdf::roundedBox(p, c, half, 34.0f)) - 4.5f; };
    canvas.fillColor([&](glm::vec2 p) { return frame(p) - 2.0f; }, glm::vec4(0.0f, 0.3f, 0.08f, 0.6f), 3.0f);
    canvas.fillColor(frame, green);
    // The badge sits over the frame's top right corner near (240, 14) and must be drawn after it.
    // Its outer radius of 21 reaches x = 251 and y = 3, just within the picture.
    const glm::vec2 badge(230.0f, 24.0f);
    canvas.fillColor([&](glm::vec2 p) { return sdf::circle(p, badge, 21.0f); }, rgb(0x0E4A1C));
    canvas.fillColor([&](glm::vec2 p) { return sdf::circle(p, badge, 18.0f); }, green);
    canvas.fillColor(
        [&](glm::vec2 p) {
            return tick(p, badge + glm::vec2(-9, 1), badge + glm::vec2(-3, 8), badge + glm::vec2(10, -7), 3.2f);
        },
        glm::vec4(1.0f));
    return canvas.toImage();
}

Image makePenaltyLight(PenaltyLight kind) {
    const glm::vec4 colour = kind == PenaltyLight::Scored   ? rgb(0x2FCB52)
                             : kind == PenaltyLight::Missed ? rgb(0xE8372F)
                                                            : rgb(0x3A4254);
    Canvas canvas(128, 128, withAlpha(colour, 0.0f));
    const glm::vec2 c(64.0f);
    canvas.fillColor([&](glm::vec2 p) { return sdf::circle(p, c + glm::vec2(0.0f, 3.0f), 58.0f); },
                     glm::vec4(0.0f, 0.0f, 0.0f, 0.45f), 4.0f);
    // The dark base shows as a 6 pixel rim around the face of radius 52.
    canvas.fillColor([&](glm::vec2 p) { return sdf::circle(p, c, 58.0f); }, shade(colour, -0.55f));
    // A pending light returns from here, so the face, gloss and mark below deal only with scored
    // and missed kicks.
    if (kind == PenaltyLight::Pending) {
        // An empty socket: darker inside a lighter rim.
        canvas.fillColor([&](glm::vec2 p) { return sdf::circle(p, c, 52.0f); }, shade(colour, 0.25f));
        canvas.fillColor([&](glm::vec2 p) { return sdf::circle(p, c, 42.0f); }, shade(colour, -0.35f));
        return canvas.toImage();
    }
    canvas.fill([&](glm::vec2 p) { return sdf::circle(p, c, 52.0f); },
                [&](glm::vec2 p) {
                    // 12 and 116 are the top and bottom of the face (64 - 52 and 64 + 52), so the
                    // shading spans it fully.
                    const float t = std::clamp((p.y - 12.0f) / 104.0f, 0.0f, 1.0f);
                    return glm::mix(shade(colour, 0.3f), shade(colour, -0.12f), t);
                });
    canvas.fillColor([&](glm::vec2 p) { return std::max(sdf::circle(p, c, 46.0f), p.y - 58.0f); },
                     glm::vec4(1.0f, 1.0f, 1.0f, 0.18f));
    // With pending already handled, anything not scored gets the cross.
    auto mark = [&](glm::vec2 p) {
        if (kind == PenaltyLight::Scored) return tick(p, {40, 66}, {57, 83}, {89, 47}, 8.0f);
        return std::min(sdf::segment(p, {44, 44}, {84, 84}, 8.0f), sdf::segment(p, {84, 44}, {44, 84}, 8.0f));
    };
    // The mark's own shadow, 3 pixels lower and 1 pixel fatter, sets the white off against the
    // coloured face.
    canvas.fillColor([&](glm::vec2 p) { return mark(p - glm::vec2(0.0f, 3.0f)) - 1.0f; },
                     glm::vec4(0.0f, 0.0f, 0.0f, 0.3f), 3.0f);
    canvas.fillColor(mark, glm::vec4(1.0f));
    return canvas.toImage();
}

Image makeFramedDot() {
    Canvas canvas(64, 64, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    const glm::vec2 c(32.0f);
    canvas.fillColor([&](glm::vec2 p) { return sdf::circle(p, c, 28.0f); }, glm::vec4(0.05f, 0.08f, 0.12f, 0.85f));
    // Leaves a dark rim 5 pixels wide (28 - 23).
    canvas.fillColor([&](glm::vec2 p) { return sdf::circle(p, c, 23.0f); }, glm::vec4(1.0f));
    return canvas.toImage();
}

Image makePill() {
    Canvas canvas(192, 80, glm::vec4(0.04f, 0.06f, 0.1f, 0.0f));
    // A radius equal to the half height of 34 gives full half-circle ends.
    auto body = [](glm::vec2 p) { return sdf::roundedBox(p, {96.0f, 40.0f}, {90.0f, 34.0f}, 34.0f); };
    canvas.fillColor(body, glm::vec4(0.04f, 0.06f, 0.1f, 0.6f));
    canvas.fillColor([&](glm::vec2 p) { return std::abs(body(p) + 1.5f) - 1.2f; }, glm::vec4(1.0f, 1.0f, 1.0f, 0.25f));
    return canvas.toImage();
}

Image makeHintArrow() {
    Canvas canvas(256, 128, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    const glm::vec2 shape[] = {{14, 50}, {150, 50}, {150, 18}, {242, 64}, {150, 110}, {150, 78}, {14, 78}};
    // Growing the polygon by 4 moves its tail edge from x = 14 to 10, and the outline's further 5
    // bring it to 5. The points need this space, or the outline is cut at the picture's border.
    auto arrow = [&](glm::vec2 p) { return sdf::polygon(p, shape) - 4.0f; };
    canvas.fillColor([&](glm::vec2 p) { return arrow(p - glm::vec2(0.0f, 4.0f)) - 3.0f; },
                     glm::vec4(0.0f, 0.0f, 0.0f, 0.35f), 5.0f);
    canvas.fillColor([&](glm::vec2 p) { return arrow(p) - 5.0f; }, glm::vec4(0.05f, 0.08f, 0.12f, 0.9f));
    canvas.fillColor(arrow, glm::vec4(1.0f));
    return canvas.toImage();
}

Image makeHintHand() {
    Canvas canvas(128, 160, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    // All parts are joined into one distance before anything is painted, so the outline follows
    // the whole hand and no dark lines appear where parts meet.
    auto hand = [](glm::vec2 p) {
        // The round end puts the white fingertip at y = 22 - 13 = 9, and the outline reaches 4
        // pixels higher.
        float d = sdf::segment(p, {56, 22}, {56, 80}, 13.0f);             // the index finger
        d = std::min(d, sdf::roundedBox(p, {70, 112}, {34, 34}, 16.0f));  // the palm
        d = std::min(d, sdf::segment(p, {84, 78}, {84, 96}, 12.0f));      // curled fingers
        d = std::min(d, sdf::segment(p, {102, 84}, {102, 102}, 11.0f));
        d = std::min(d, sdf::segment(p, {38, 108}, {22, 86}, 11.0f));       // the thumb
        // The cuff ends at y = 160, the bottom of the picture, so no outline closes it there.
        return std::min(d, sdf::roundedBox(p, {72, 150}, {26, 10}, 5.0f));  // the cuff
    };
    canvas.fillColor([&](glm::vec2 p) { return hand(p - glm::vec2(3.0f, 4.0f)) - 2.0f; },
                     glm::vec4(0.0f, 0.0f, 0.0f, 0.3f), 5.0f);
    canvas.fillColor([&](glm::vec2 p) { return hand(p) - 4.0f; }, glm::vec4(0.05f, 0.08f, 0.12f, 0.95f));
    canvas.fillColor(hand, glm::vec4(1.0f));
    return canvas.toImage();
}

}  // namespace discup::content
