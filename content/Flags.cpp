/*
 * Draws square flags from a table of designs, each a pattern, three colours and an optional
 * emblem. makeFlag picks a design, fills a canvas with its base colour and hands it to
 * drawPattern, which stacks shapes through FlagPainter from back to front. Shapes are signed
 * distances in a square from -1 to 1 with y up, negative inside, and the painter converts them to
 * pixels. Each later shape covers the earlier ones, so the order of the paint calls decides what
 * shows.
 */
#include "content/Flags.h"

#include <cmath>
#include <cstdint>

#include "content/Canvas.h"
#include "content/Colors.h"
#include "content/Sdf.h"

namespace discup::content {
namespace {

// Says which shapes drawPattern stacks and what each colour means. Colour a is painted first over
// the whole square. Where drawPattern compares c with a, equal values switch the extra band,
// edging or lower field off; the thirds, Sunrise and Waves paint c regardless, and the remaining
// patterns ignore it.
enum class Pattern {
    HorizontalHalves,  // a top, b bottom, c dividing band unless it is a
    VerticalHalves,    // a hoist, b fly, c dividing band unless it is a
    HorizontalThirds,  // a, b, c top to bottom
    VerticalThirds,    // a, b, c hoist to fly
    DiagonalHalves,    // a upper left, b lower right
    DiagonalBand,      // a field, b band rising to the fly, c edging
    Cross,             // a field, b cross, c edging
    Saltire,           // a field, b diagonal cross
    Chevron,           // a upper field, c lower field, b triangle at the hoist
    Quarters,          // a and b alternating quarters
    Roundel,           // a field, b central disc, c ring round it
    RingBorder,        // a centre, b round border reaching into the corners
    Hoops,             // five stripes a b a b a
    Pinstripes,        // seven stripes a b a b a b a
    Checks,            // four by four checks
    Target,            // a field, b rings and bull
    Pinwheel,          // eight alternating sectors
    Pall,              // a field, b Y shape
    Sunrise,           // a sky, b half sun, c ground
    Lozenge,           // a field, b diamond
    Pile,              // a field, b triangle hanging from the top
    Waves,             // a top, b wavy middle, c wavy bottom
    BigStar,           // a field, b large star
    Crescent,          // a field, b crescent
    SplitRoundelV,     // halves a|b, disc in the swapped colours
    SplitRoundelH,     // halves a/b, disc in the swapped colours
    DiagonalStripes,   // a and b stripes at 45 degrees
};

enum class Emblem { None, Star, Disc, Diamond, Ring };

// One row of the design table. Designs without an emblem put 0 in emblemColour, which is then
// never read, and patterns that ignore c still need a value there.
struct FlagDesign {
    Pattern pattern;
    std::uint32_t a, b, c;
    Emblem emblem;
    std::uint32_t emblemColour;
};

constexpr std::uint32_t white = 0xFFFFFF, cream = 0xF4E9CF, black = 0x161616, navy = 0x13265E, royal = 0x1F5BD6,
                        sky = 0x5BB8F2, red = 0xD7202C, maroon = 0x7A1530, orange = 0xF58A1F, yellow = 0xFFD320,
                        gold = 0xE2A52A, green = 0x17923F, forest = 0x0E5430, lime = 0x9ED83A, teal = 0x0FA3A0,
                        purple = 0x5E36A6, pink = 0xF27AB8, sand = 0xD9B77A;

// The position in this table is the index makeFlag takes, so reordering rows changes which flag an
// index yields. If there were fewer rows than flagCount, the rest would be zero-filled and come
// out as plain black flags.
constexpr FlagDesign designs[flagCount] = {
    {Pattern::HorizontalHalves, white, red, navy, Emblem::Star, yellow},
    {Pattern::HorizontalHalves, navy, lime, white, Emblem::None, 0},
    {Pattern::VerticalHalves, green, white, green, Emblem::Disc, red},
    {Pattern::VerticalHalves, black, orange, white, Emblem::None, 0},
    {Pattern::HorizontalThirds, purple, white, purple, Emblem::Star, purple},
    {Pattern::HorizontalThirds, teal, black, orange, Emblem::None, 0},
    {Pattern::HorizontalThirds, navy, white, green, Emblem::Star, red},
    {Pattern::VerticalThirds, pink, navy, pink, Emblem::None, 0},
    {Pattern::VerticalThirds, maroon, sky, maroon, Emblem::None, 0},
    {Pattern::VerticalThirds, lime, white, purple, Emblem::None, 0},
    {Pattern::DiagonalHalves, yellow, black, yellow, Emblem::None, 0},
    {Pattern::DiagonalHalves, sky, navy, sky, Emblem::Star, white},
    {Pattern::DiagonalBand, orange, white, orange, Emblem::None, 0},
    {Pattern::DiagonalBand, navy, yellow, sky, Emblem::None, 0},
    {Pattern::Cross, navy, orange, white, Emblem::None, 0},
    {Pattern::Cross, green, white, green, Emblem::Disc, red},
    {Pattern::Saltire, purple, white, purple, Emblem::Disc, gold},
    {Pattern::Saltire, yellow, red, yellow, Emblem::None, 0},
    {Pattern::Chevron, gold, black, gold, Emblem::None, 0},
    {Pattern::Chevron, pink, black, white, Emblem::None, 0},
    {Pattern::Quarters, white, royal, white, Emblem::None, 0},
    {Pattern::Quarters, orange, black, orange, Emblem::Disc, white},
    {Pattern::Roundel, teal, white, teal, Emblem::Star, teal},
    {Pattern::Roundel, navy, yellow, red, Emblem::None, 0},
    {Pattern::RingBorder, yellow, navy, yellow, Emblem::Star, navy},
    {Pattern::RingBorder, red, white, red, Emblem::Diamond, white},
    {Pattern::Hoops, white, black, white, Emblem::None, 0},
    {Pattern::Hoops, orange, navy, orange, Emblem::None, 0},
    {Pattern::Pinstripes, white, red, white, Emblem::None, 0},
    {Pattern::Pinstripes, yellow, forest, yellow, Emblem::Disc, yellow},
    {Pattern::Checks, white, black, white, Emblem::None, 0},
    {Pattern::Checks, red, gold, red, Emblem::None, 0},
    {Pattern::Target, white, royal, white, Emblem::None, 0},
    {Pattern::Target, black, lime, black, Emblem::None, 0},
    {Pattern::Pinwheel, yellow, red, yellow, Emblem::Disc, white},
    {Pattern::Pinwheel, white, navy, white, Emblem::None, 0},
    {Pattern::Pall, navy, gold, navy, Emblem::None, 0},
    {Pattern::Pall, cream, maroon, cream, Emblem::None, 0},
    {Pattern::Sunrise, sky, yellow, green, Emblem::None, 0},
    {Pattern::Sunrise, navy, orange, black, Emblem::None, 0},
    {Pattern::Lozenge, maroon, white, maroon, Emblem::Star, maroon},
    {Pattern::Lozenge, black, orange, black, Emblem::None, 0},
    {Pattern::Pile, white, green, white, Emblem::None, 0},
    {Pattern::Pile, yellow, royal, yellow, Emblem::Star, white},
    {Pattern::Waves, royal, white, sky, Emblem::None, 0},
    {Pattern::Waves, sand, teal, navy, Emblem::None, 0},
    {Pattern::BigStar, red, white, red, Emblem::None, 0},
    {Pattern::BigStar, gold, navy, gold, Emblem::None, 0},
    {Pattern::Crescent, navy, yellow, navy, Emblem::None, 0},
    {Pattern::SplitRoundelV, black, white, black, Emblem::None, 0},
    {Pattern::SplitRoundelH, royal, yellow, royal, Emblem::None, 0},
    {Pattern::DiagonalStripes, white, purple, pink, Emblem::None, 0},
};

// Painter working in design space: the square spans -1..1 on both axes, y up.
class FlagPainter {
public:
    // half_ is the number of pixels per design unit, so size must be positive and match the side
    // of the square canvas. The canvas is held by reference and has to outlive the painter.
    FlagPainter(Canvas& canvas, int size) : canvas_(canvas), half_(static_cast<float>(size) * 0.5f) {}

    template <class Shape>
    void paint(Shape&& shape, std::uint32_t colour) {
        const float h = half_;
        // Maps pixels to design space, flipping y, then scales the distance back to pixels so that
        // the soft edge stays one pixel wide at any flag size. With size 64, h is 32 and pixel
        // position (48, 16) becomes (0.5, 0.5). Shapes must return near-true distances, since the
        // canvas skips or fills whole blocks on the strength of one sample.
        canvas_.fillColor([&](glm::vec2 px) { return shape(glm::vec2(px.x / h - 1.0f, 1.0f - px.y / h)) * h; },
                          rgb(colour));
    }

private:
    Canvas& canvas_;
    float half_;
};

// Inside (negative) where exactly one of the two shapes is.
float exclusive(float d1, float d2) { return std::max(std::min(d1, d2), -std::max(d1, d2)); }

// Bands of width w across the direction dir, every other band inside.
float stripes(glm::vec2 p, glm::vec2 dir, float w, float phase) {
    // One period of u spans 2w, and points within a quarter period of a whole number are inside.
    // The phase slides the bands along dir: with w = 0.4 and phase 0.25, u is 0 at 0.4, so a band
    // runs from 0.2 to 0.6.
    const float u = glm::dot(p, dir) / (2.0f * w) + phase - 0.75f;
    return (std::abs(u - std::round(u)) - 0.25f) * 2.0f * w;
}

float sectors(glm::vec2 p, int count, float rotation) {
    float d = 1e9f;
    // Stepping by two takes every other sector: a count of 8 gives four wedges of 45 degrees with
    // equal gaps between them.
    for (int i = 0; i < count; i += 2) {
        const float a0 = rotation + 2.0f * sdf::pi * static_cast<float>(i) / static_cast<float>(count);
        const float a1 = rotation + 2.0f * sdf::pi * static_cast<float>(i + 1) / static_cast<float>(count);
        // The wedges are triangles reaching 4 units out, far past the square's corners at about
        // 1.41, so their outer sides never show. Taking the minimum joins them into one shape.
        d = std::min(d, sdf::triangle(p, glm::vec2(0.0f), 4.0f * glm::vec2(std::cos(a0), std::sin(a0)),
                                      4.0f * glm::vec2(std::cos(a1), std::sin(a1))));
    }
    return d;
}

float wave(glm::vec2 p, float level) {
    const float k = 1.5f * sdf::pi, amp = 0.13f;
    const float f = level + amp * std::sin(k * p.x);
    const float slope = amp * k * std::cos(k * p.x);
    // The height above the curve overstates the distance where the curve is steep. Dividing by the
    // length of the gradient corrects this to first order and keeps the edge evenly soft; at the
    // steepest point, slope 0.61, the divisor is about 1.17. Points below the curve come out
    // negative, so the area beneath is painted.
    return (p.y - f) / std::sqrt(1.0f + slope * slope);
}

float emblemShape(Emblem e, glm::vec2 p) {
    switch (e) {
        case Emblem::Star:
            return sdf::star(p, glm::vec2(0.0f), 0.36f, 0.15f, 5, sdf::pi * 0.5f);
        case Emblem::Disc:
            return sdf::circle(p, glm::vec2(0.0f), 0.24f);
        case Emblem::Diamond:
            return sdf::regularPolygon(p, glm::vec2(0.0f), 0.3f, 4, sdf::pi * 0.5f);
        case Emblem::Ring:
            return sdf::ring(p, glm::vec2(0.0f), 0.22f, 0.06f);
        case Emblem::None:
            break;
    }
    // Far outside everywhere, so painting it would leave no mark.
    return 1e9f;
}

void drawPattern(FlagPainter& f, const FlagDesign& d) {
    using glm::vec2;
    // A constant negative distance counts as inside everywhere, which floods the square.
    auto all = [](vec2) { return -10.0f; };
    f.paint(all, d.a);
    switch (d.pattern) {
        case Pattern::HorizontalHalves:
            // A bare coordinate is already the distance to a centre line. Here it is negative
            // below the middle, so b takes the lower half.
            f.paint([](vec2 p) { return p.y; }, d.b);
            if (d.c != d.a) f.paint([](vec2 p) { return std::abs(p.y) - 0.09f; }, d.c);
            break;
        case Pattern::VerticalHalves:
            f.paint([](vec2 p) { return -p.x; }, d.b);
            if (d.c != d.a) f.paint([](vec2 p) { return std::abs(p.x) - 0.09f; }, d.c);
            break;
        case Pattern::HorizontalThirds:
            // Paints b over everything below the upper line, then c over everything below the
            // lower one. Overlapping like this blends each border once, with no seam where the
            // field could show through.
            f.paint([](vec2 p) { return p.y - 1.0f / 3.0f; }, d.b);
            f.paint([](vec2 p) { return p.y + 1.0f / 3.0f; }, d.c);
            break;
        case Pattern::VerticalThirds:
            f.paint([](vec2 p) { return -1.0f / 3.0f - p.x; }, d.b);
            f.paint([](vec2 p) { return 1.0f / 3.0f - p.x; }, d.c);
            break;
        case Pattern::DiagonalHalves:
            // The difference grows by 1.41 per unit across the diagonal, and 0.7071 brings it back
            // to a true distance. Without the factor the soft edge would be about 0.7 pixel wide.
            f.paint([](vec2 p) { return (p.y - p.x) * 0.7071f; }, d.b);
            break;
        case Pattern::DiagonalBand:
            // The edging is a wider band laid under the main one, so 0.42 - 0.3 = 0.12 of it shows
            // on each side. Swapping the two calls would hide b.
            if (d.c != d.a) f.paint([](vec2 p) { return std::abs(p.y - p.x) * 0.7071f - 0.42f; }, d.c);
            f.paint([](vec2 p) { return std::abs(p.y - p.x) * 0.7071f - 0.3f; }, d.b);
            break;
        case Pattern::Cross:
            // The minimum joins the upright and the level arm into one cross. With half-widths of
            // 0.3 and 0.19, an edging of 0.11 remains visible.
            if (d.c != d.a) f.paint([](vec2 p) { return std::min(std::abs(p.x), std::abs(p.y)) - 0.3f; }, d.c);
            f.paint([](vec2 p) { return std::min(std::abs(p.x), std::abs(p.y)) - 0.19f; }, d.b);
            break;
        case Pattern::Saltire:
            f.paint([](vec2 p) { return std::min(std::abs(p.x - p.y), std::abs(p.x + p.y)) * 0.7071f - 0.17f; }, d.b);
            break;
        case Pattern::Chevron:
            if (d.c != d.a) f.paint([](vec2 p) { return p.y; }, d.c);
            // Two corners lie at x = -1.5, outside the square, so the triangle's back edge is cut
            // off cleanly at the hoist. The tip reaches just past the centre.
            f.paint([](vec2 p) { return sdf::triangle(p, vec2(-1.5f, 1.5f), vec2(-1.5f, -1.5f), vec2(0.25f, 0.0f)); },
                    d.b);
            break;
        case Pattern::Quarters:
            f.paint(
                [](vec2 p) {
                    // Boxes centred at 0.6 with half-size 0.6 run from 0 to 1.2, meeting at the
                    // centre and overshooting the flag's border. Together they cover the upper
                    // right and lower left quarters.
                    return std::min(sdf::box(p, vec2(0.6f), vec2(0.6f)), sdf::box(p, vec2(-0.6f), vec2(0.6f)));
                },
                d.b);
            break;
        case Pattern::Roundel:
            // The larger disc goes first and shows as a ring 0.16 wide around the b disc.
            if (d.c != d.a) f.paint([](vec2 p) { return sdf::circle(p, vec2(0.0f), 0.68f); }, d.c);
            f.paint([](vec2 p) { return sdf::circle(p, vec2(0.0f), 0.52f); }, d.b);
            break;
        case Pattern::RingBorder:
            // The subtraction is reversed, so the inside is everything beyond radius 0.7.
            f.paint([](vec2 p) { return 0.7f - glm::length(p); }, d.b);
            break;
        case Pattern::Hoops:
            // Five hoops of 0.4 fill the height of 2. The b hoops are centred at 0.4 and -0.4,
            // leaving a in the middle and at both edges.
            f.paint([](vec2 p) { return stripes(p, vec2(0.0f, 1.0f), 0.4f, 0.25f); }, d.b);
            break;
        case Pattern::Pinstripes:
            f.paint([](vec2 p) { return stripes(p, vec2(1.0f, 0.0f), 2.0f / 7.0f, 0.25f); }, d.b);
            break;
        case Pattern::Checks:
            f.paint(
                [](vec2 p) {
                    // A cell is painted when exactly one of the two stripe sets covers it, which
                    // alternates colours along rows and columns alike. Bands of 0.5 give four
                    // cells across the width of 2.
                    return exclusive(stripes(p, vec2(1.0f, 0.0f), 0.5f, 0.5f),
                                     stripes(p, vec2(0.0f, 1.0f), 0.5f, 0.5f));
                },
                d.b);
            break;
        case Pattern::Target:
            f.paint(
                [](vec2 p) {
                    const float r = glm::length(p);
                    // A bull of radius 0.2 and two rings, from 0.39 to 0.65 and from 0.79 to 1.05.
                    // The outer ring passes radius 1, so the flag's sides trim it slightly.
                    return std::min({r - 0.2f, std::abs(r - 0.52f) - 0.13f, std::abs(r - 0.92f) - 0.13f});
                },
                d.b);
            break;
        case Pattern::Pinwheel:
            f.paint([](vec2 p) { return sectors(p, 8, 0.0f); }, d.b);
            break;
        case Pattern::Pall:
            f.paint(
                [](vec2 p) {
                    // The three arms meet at the centre, and their outer ends lie beyond the
                    // square so that no line ends show.
                    return std::min({sdf::segment(p, vec2(-1.4f, 1.4f), vec2(0.0f), 0.2f),
                                     sdf::segment(p, vec2(1.4f, 1.4f), vec2(0.0f), 0.2f),
                                     sdf::segment(p, vec2(0.0f), vec2(0.0f, -1.5f), 0.2f)});
                },
                d.b);
            break;
        case Pattern::Sunrise:
            // Taking the maximum with the half-plane keeps the part of the disc above y = -0.3,
            // the same line where the ground begins.
            f.paint([](vec2 p) { return std::max(sdf::circle(p, vec2(0.0f, -0.3f), 0.62f), -0.3f - p.y); }, d.b);
            f.paint([](vec2 p) { return p.y + 0.3f; }, d.c);
            break;
        case Pattern::Lozenge:
            // The sum of absolute values makes a diamond whose corners sit 0.86 from the centre on
            // each axis.
            f.paint([](vec2 p) { return (std::abs(p.x) + std::abs(p.y) - 0.86f) * 0.7071f; }, d.b);
            break;
        case Pattern::Pile:
            f.paint([](vec2 p) { return sdf::triangle(p, vec2(-1.3f, 1.2f), vec2(1.3f, 1.2f), vec2(0.0f, -0.62f)); },
                    d.b);
            break;
        case Pattern::Waves:
            // Both waves share the same phase and differ only in level, so they stay 0.58 apart
            // and never cross. The lower one is painted second, over the area b has already
            // filled.
            f.paint([](vec2 p) { return wave(p, 0.28f); }, d.b);
            f.paint([](vec2 p) { return wave(p, -0.3f); }, d.c);
            break;
        case Pattern::BigStar:
            f.paint([](vec2 p) { return sdf::star(p, vec2(0.0f, -0.04f), 0.82f, 0.34f, 5, sdf::pi * 0.5f); }, d.b);
            break;
        case Pattern::Crescent:
            f.paint(
                [](vec2 p) {
                    // The maximum with a negated distance cuts the second disc out of the first.
                    // The cutter is smaller and shifted right and up, which leaves the thick side
                    // at the lower left.
                    return std::max(sdf::circle(p, vec2(-0.08f, 0.0f), 0.64f),
                                    -sdf::circle(p, vec2(0.18f, 0.1f), 0.52f));
                },
                d.b);
            break;
        case Pattern::SplitRoundelV:
            // Paints the right half outside the disc and the left half inside it, so one shape in
            // b produces the swapped colours.
            f.paint([](vec2 p) { return exclusive(-p.x, sdf::circle(p, vec2(0.0f), 0.5f)); }, d.b);
            break;
        case Pattern::SplitRoundelH:
            f.paint([](vec2 p) { return exclusive(p.y, sdf::circle(p, vec2(0.0f), 0.5f)); }, d.b);
            break;
        case Pattern::DiagonalStripes:
            f.paint([](vec2 p) { return stripes(p, vec2(0.7071f, -0.7071f), 0.36f, 0.0f); }, d.b);
            // This band runs from upper left to lower right, at right angles to the stripes, and
            // covers them because it is painted after them.
            if (d.c != d.a) f.paint([](vec2 p) { return std::abs(p.x + p.y) * 0.7071f - 0.18f; }, d.c);
            break;
    }
    if (d.emblem != Emblem::None) {
        const glm::vec3 fill = rgb(d.emblemColour);
        // The outline contrasts with the emblem rather than the field. Yellow has a luminance of
        // about 0.81 and gets black, while red has about 0.28 and gets white.
        const std::uint32_t edge = luminance(fill) > 0.5f ? black : white;
        // Subtracting 0.05 from the distance grows the shape outward, so a rim remains visible
        // once the emblem itself is painted on top.
        f.paint([&](vec2 p) { return emblemShape(d.emblem, p) - 0.05f; }, edge);
        f.paint([&](vec2 p) { return emblemShape(d.emblem, p); }, d.emblemColour);
    }
}

}  // namespace

Image makeFlag(int index, int size) {
    // Wraps any index into the table; the inner remainder can be negative, so -1 becomes flagCount
    // - 1.
    const int i = ((index % flagCount) + flagCount) % flagCount;
    Canvas canvas(size, size, rgb(designs[i].a));
    FlagPainter painter(canvas, size);
    drawPattern(painter, designs[i]);
    return canvas.toImage();
}

}  // namespace discup::content
