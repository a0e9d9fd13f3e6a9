/*
 * Paints the match-result badges, the goal banner and the logo as stacks of signed-distance
 * shapes. Each fill composites over what is already there, so the order of calls is the layering:
 * shadow, dark outline, body, then gloss. Adding to a distance shrinks a shape and subtracting
 * grows it, which is how outlines and insets reuse one shape. The badge is painted on one whole
 * canvas, while the banner and logo go through drawInBands, so their lambdas run once per band and
 * must paint the same thing each time.
 */
#include "content/Badges.h"

#include <cmath>
#include <cstdint>

#include "content/BlockFont.h"
#include "content/Canvas.h"
#include "content/Colors.h"
#include "content/Sdf.h"

namespace discup::content {
namespace {

struct ResultStyle {
    std::uint32_t ribbon, ribbonDark;
    int stars;  // stars over the badge
};

// The row number is the outcome index taken by makeResult, so reordering rows changes which
// outcome gets which ribbon.
constexpr ResultStyle results[resultCount] = {
    {0x2DB84C, 0x16702B, 3},  // you win
    {0xD03A34, 0x7C1A17, 0},  // you lose
    {0xF0A21E, 0xA0600C, 3},  // player 1 wins
    {0x8A3FD0, 0x4C1E80, 3},  // player 2 wins
    {0x2F78D8, 0x17407C, 1},  // draw
};

// Ribbon badge: a rounded plate with folded tails at both sides.
void drawRibbon(Canvas& canvas, glm::vec2 c, glm::vec2 half, glm::vec4 colour, glm::vec4 dark) {
    using glm::vec2;
    for (float side : {-1.0f, 1.0f}) {
        // The tails start 30 px inside the plate's edge so that the plate, painted later, hides
        // the joint. For the badge's right side, c.x 256 and half.x 200 give x0 = 426 and x1 =
        // 490, with the notch cut back to 468.
        const float x0 = c.x + side * (half.x - 30.0f), x1 = c.x + side * (half.x + 34.0f);
        const float y0 = c.y - half.y * 0.55f + 22.0f, y1 = c.y + half.y * 0.55f + 22.0f;
        const vec2 tail[] = {{x0, y0}, {x1, y0}, {x1 - side * 22.0f, (y0 + y1) * 0.5f}, {x1, y1}, {x0, y1}};
        canvas.fillColor([&](vec2 p) { return sdf::polygon(p, tail) - 3.0f; }, shade(dark, -0.3f));
        canvas.fillColor([&](vec2 p) { return sdf::polygon(p, tail); }, dark);
        const vec2 fold[] = {{x0, y1}, {c.x + side * (half.x - 30.0f), c.y + half.y}, {x0 + side * 30.0f, y1}};
        canvas.fillColor([&](vec2 p) { return sdf::polygon(p, fold); }, shade(dark, -0.4f));
    }
    auto plate = [&](vec2 p) { return sdf::roundedBox(p, c, half, 26.0f); };
    // Sampling at p minus (0, 6) moves the shape 6 px down, which makes the plate's drop shadow.
    canvas.fillColor([&](vec2 p) { return plate(p - vec2(0.0f, 6.0f)) - 2.0f; }, glm::vec4(0.0f, 0.0f, 0.0f, 0.35f),
                     5.0f);
    canvas.fillColor([&](vec2 p) { return plate(p) - 4.0f; }, shade(dark, -0.35f));
    canvas.fill(plate, [&](vec2 p) {
        const float t = std::clamp((p.y - (c.y - half.y)) / (2.0f * half.y), 0.0f, 1.0f);
        return glm::mix(shade(colour, 0.22f), shade(colour, -0.12f), t);
    });
    canvas.fillColor([&](vec2 p) { return std::abs(plate(p) + 8.0f) - 1.5f; }, glm::vec4(1.0f, 1.0f, 1.0f, 0.35f));
    // The maximum of two distances is their intersection: the plate inset by 10 px, cut to its
    // upper half.
    canvas.fillColor([&](vec2 p) { return std::max(plate(p) + 10.0f, p.y - c.y); }, glm::vec4(1.0f, 1.0f, 1.0f, 0.14f));
}

void drawStar(Canvas& canvas, glm::vec2 c, float r, glm::vec4 fill, glm::vec4 edge) {
    // The edge star is the same star grown by 3 px and goes down first, so a 3 px rim stays
    // visible around the fill.
    canvas.fillColor([&](glm::vec2 p) { return sdf::star(p, c, r, r * 0.45f, 5, -sdf::pi * 0.5f) - 3.0f; }, edge);
    canvas.fillColor([&](glm::vec2 p) { return sdf::star(p, c, r, r * 0.45f, 5, -sdf::pi * 0.5f); }, fill);
}

// The second modulo is for negative indices, whose remainder is negative in C++: -1 gives -1, then
// 4, the draw row.
const ResultStyle& resultStyle(int index) { return results[((index % resultCount) + resultCount) % resultCount]; }

}  // namespace

Image makeResult(int index) {
    const ResultStyle& r = resultStyle(index);
    const glm::vec4 ribbon = rgb(r.ribbon);
    // The clear background takes the ribbon's own colour, so filtered edges fade in the hue of
    // that outcome.
    Canvas canvas(512, 256, withAlpha(ribbon, 0.0f));
    const glm::vec2 c(256.0f, 140.0f), half(200.0f, 86.0f);
    drawRibbon(canvas, c, half, ribbon, rgb(r.ribbonDark));
    const glm::vec4 gold = rgb(0xFFD23A), goldEdge = rgb(0x8A5A08);
    // Stars come after the ribbon because they reach over the plate's top edge at y = 54. A count
    // other than 1 or 3 draws none, as for a loss.
    if (r.stars == 1) drawStar(canvas, {256, 40}, 30.0f, gold, goldEdge);
    if (r.stars == 3) {
        drawStar(canvas, {196, 46}, 22.0f, gold, goldEdge);
        drawStar(canvas, {316, 46}, 22.0f, gold, goldEdge);
        // The centre star's tip, with its 3 px edge, ends exactly at the picture's top: 34 - 31 -
        // 3 = 0. Raising or enlarging it would clip it.
        drawStar(canvas, {256, 34}, 31.0f, gold, goldEdge);
    }
    return canvas.toImage();
}

Image makeGoalBanner() {
    using glm::vec2;
    const glm::vec4 yellow = rgb(0xFFD21F), orange = rgb(0xFF8A12);
    return drawInBands(1024, 256, withAlpha(yellow, 0.0f), [&](Canvas& canvas) {
        // Slanted band with white edges and diagonal speed stripes.
        const vec2 band[] = {{-20, 46}, {1044, 30}, {1044, 214}, {-20, 230}};
        // The polygon runs 20 px past both sides of the picture, so its ends and their outline
        // stay out of view.
        auto bandSdf = [&](vec2 p) { return sdf::polygon(p, band); };
        canvas.fillColor([&](vec2 p) { return bandSdf(p - vec2(0, 8)); }, glm::vec4(0.0f, 0.0f, 0.0f, 0.3f), 6.0f);
        canvas.fillColor([&](vec2 p) { return bandSdf(p) - 7.0f; }, glm::vec4(1.0f));
        canvas.fill(bandSdf, [&](vec2 p) {
            const float t = std::clamp((p.y - 36.0f) / 190.0f, 0.0f, 1.0f);
            // Stripes follow lines of equal x + 0.6y. The sine repeats about every 140 px along x
            // and exceeds 0.55 for roughly 44 px of that, which sets the stripe width.
            const float stripe = std::sin((p.x + p.y * 0.6f) * 0.045f) > 0.55f ? 0.06f : 0.0f;
            return shade(glm::mix(yellow, orange, t), stripe);
        });
        canvas.fillColor([&](vec2 p) { return std::max(bandSdf(p) + 8.0f, p.y - 118.0f); },
                         glm::vec4(1.0f, 1.0f, 1.0f, 0.22f));
        // Speed lines at the sides.
        for (int i = 0; i < 4; ++i) {
            const float y = 88.0f + 26.0f * static_cast<float>(i);
            const float len = 110.0f - 18.0f * static_cast<float>(i % 2);
            for (float side : {-1.0f, 1.0f}) {
                // Lines run outward from x = 212 and x = 812, keeping the middle free for the
                // label.
                const float x0 = 512.0f + side * 300.0f, x1 = x0 + side * len;
                canvas.fillColor(
                    [&](vec2 p) {
                        return sdf::segment(p, {x0, y}, {x1, y - 2}, 4.5f);
                    },
                    glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));
            }
        }
    });
}

Image makeLogo() {
    using glm::vec2;
    return drawInBands(1024, 320, withAlpha(rgb(0xFFC83A), 0.0f), [&](Canvas& canvas) {
        // Disc emblem: a playing disc with a star, seen slightly from above, with its shadow.
        const vec2 dc(170.0f, 160.0f);
        const float r = 118.0f;
        canvas.fillColor([&](vec2 p) { return sdf::circle(p, dc + vec2(6, 14), r); },
                         glm::vec4(0.0f, 0.0f, 0.0f, 0.35f), 8.0f);
        // The same disc 10 px lower shows as a dark crescent under the white one and gives the
        // emblem its thickness.
        canvas.fillColor([&](vec2 p) { return sdf::circle(p, dc + vec2(0, 10), r); }, rgb(0x0D2A66));
        canvas.fillColor([&](vec2 p) { return sdf::circle(p, dc, r); }, rgb(0xFFFFFF));
        canvas.fill([&](vec2 p) { return sdf::circle(p, dc, r - 12.0f); },
                    [&](vec2 p) {
                        const float t = std::clamp((p.y - dc.y + r) / (2.0f * r), 0.0f, 1.0f);
                        return glm::mix(rgb(0x2F7BFF), rgb(0x1340A8), t);
                    });
        canvas.fillColor([&](vec2 p) { return sdf::ring(p, dc, r - 38.0f, 4.0f); }, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
        canvas.fillColor([&](vec2 p) { return sdf::star(p, dc, 62.0f, 26.0f, 5, -sdf::pi * 0.5f) - 4.0f; },
                         rgb(0x7A4A00));
        canvas.fillColor([&](vec2 p) { return sdf::star(p, dc, 62.0f, 26.0f, 5, -sdf::pi * 0.5f); }, rgb(0xFFD23A));
        // Two discs intersect here, the second shifted up and left, leaving a highlight on the
        // upper left of the face.
        canvas.fillColor(
            [&](vec2 p) { return std::max(sdf::circle(p, dc, r - 14.0f), sdf::circle(p, dc + vec2(-40, -70), r)); },
            glm::vec4(1.0f, 1.0f, 1.0f, 0.18f));

        TextStyle style;
        style.top = rgb(0xFFF08A);
        style.bottom = rgb(0xFF9A1A);
        style.outline = rgb(0x3A1A00);
        style.outlineWidth = 10.0f;
        style.shadow = glm::vec4(0.0f, 0.0f, 0.0f, 0.4f);
        style.shadowOffset = glm::vec2(4.0f, 12.0f);
        // At most 680 px wide and centred on x = 645, the word starts no further left than 305.
        // The outline is not counted in that width, so its 10 px must fit in the gap to the disc,
        // which ends at 288.
        const float cap = fitCapHeight("DISCUP", 680.0f, 170.0f);
        drawText(canvas, "DISCUP", {645.0f, 160.0f}, cap, style);
    });
}

}  // namespace discup::content
