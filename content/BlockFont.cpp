/*
 * Turns text into strokes and paints them as distance fields, without font files. Each character
 * is looked up in a glyph table, its polylines become pixel segments, and drawText paints the
 * union of all segments up to three times: shadow, outline, fill. Measuring and drawing share the
 * same advance rule and scale, so centring and fitting match what is painted.
 */
#include "content/BlockFont.h"

#include <cctype>
#include <vector>

#include "content/Sdf.h"

namespace discup::content {
namespace {

// Glyph strokes on a grid 12 units tall, x and y as digits 0-9 then a-c (10-12), y upward.
// Points of a polyline are separated by spaces, polylines by '|'; a one-point polyline is a dot.
struct Glyph {
    char ch;
    int width;  // grid units between the outermost stroke centres
    const char* strokes;
};

// Space must stay last, because glyphFor returns the final entry for characters it cannot find.
constexpr Glyph glyphs[] = {
    {'A', 8, "00 0a 2c 6c 8a 80|05 85"},
    {'B', 8, "00 0c 6c 8a 88 66 06|66 84 82 60 00"},
    {'C', 8, "8a 6c 2c 0a 02 20 60 82"},
    {'D', 8, "00 0c 6c 8a 82 60 00"},
    {'E', 7, "7c 0c 00 70|06 56"},
    {'F', 7, "7c 0c 00|06 56"},
    {'G', 8, "8a 6c 2c 0a 02 20 60 82 86 46"},
    {'H', 8, "00 0c|80 8c|06 86"},
    {'I', 4, "0c 4c|2c 20|00 40"},
    {'J', 7, "7c 72 50 20 02 04"},
    {'K', 8, "00 0c|8c 26 06|26 80"},
    {'L', 7, "0c 00 70"},
    {'M', 10, "00 0c 56 ac a0"},
    {'N', 8, "00 0c 80 8c"},
    {'O', 8, "2c 6c 8a 82 60 20 02 0a 2c"},
    {'P', 8, "00 0c 6c 8a 88 66 06"},
    {'Q', 8, "2c 6c 8a 82 60 20 02 0a 2c|53 81"},
    {'R', 8, "00 0c 6c 8a 88 66 06|46 80"},
    {'S', 8, "8a 6c 2c 0a 08 26 66 84 82 60 20 02"},
    {'T', 8, "0c 8c|4c 40"},
    {'U', 8, "0c 02 20 60 82 8c"},
    {'V', 8, "0c 40 8c"},
    {'W', 10, "0c 20 57 80 ac"},
    {'X', 8, "0c 80|00 8c"},
    {'Y', 8, "0c 46 8c|46 40"},
    {'Z', 8, "0c 8c 00 80"},
    {'0', 8, "2c 6c 8a 82 60 20 02 0a 2c|35 57"},
    {'1', 6, "1a 3c 30|00 60"},
    {'2', 8, "0a 2c 6c 8a 88 00 80"},
    {'3', 8, "0a 2c 6c 8a 88 66 84 82 60 20 02|36 66"},
    {'4', 8, "60 6c 04 84"},
    {'5', 8, "8c 0c 07 67 85 82 60 00"},
    {'6', 8, "8a 6c 2c 0a 02 20 60 82 85 67 07"},
    {'7', 8, "0c 8c 8a 30"},
    {'8', 8, "26 08 0a 2c 6c 8a 88 66 26 04 02 20 60 82 84 66"},
    {'9', 8, "00 60 82 8a 6c 2c 0a 08 26 86"},
    {'!', 0, "0c 05|00"},
    {'?', 8, "0a 2c 6c 8a 88 46 44|40"},
    {'.', 0, "00"},
    {',', 1, "12 00"},
    {'-', 6, "06 66"},
    {'+', 8, "06 86|42 4a"},
    {':', 0, "03|09"},
    {'\'', 0, "0c 09"},
    {'/', 8, "00 8c"},
    {' ', 4, ""},
};

constexpr float gridUnits = 12.0f;        // cap height in grid units
constexpr float strokeHalfWidth = 1.35f;  // grid units
constexpr float letterGap = 1.7f;         // grid units between the stroke edges of neighbours

const Glyph& glyphFor(char c) {
    // The cast matters: toupper is undefined for negative char values other than EOF.
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : glyphs)
        if (g.ch == up) return g;
    return glyphs[std::size(glyphs) - 1];
}

int gridDigit(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

float advance(const Glyph& g) { return static_cast<float>(g.width) + 2.0f * strokeHalfWidth + letterGap; }

struct Stroke {
    glm::vec2 a, b;
};

// Strokes of a glyph in pixels, with the glyph's grid origin (bottom-left stroke centre) at origin.
void appendStrokes(const Glyph& g, glm::vec2 origin, float unit, std::vector<Stroke>& out) {
    std::string_view s = g.strokes;
    glm::vec2 prev{};
    bool havePrev = false;
    std::size_t i = 0;
    while (i < s.size()) {
        // Forgetting the previous point lifts the pen, so the next polyline is not joined to this
        // one.
        if (s[i] == '|') {
            havePrev = false;
            ++i;
            continue;
        }
        if (s[i] == ' ') {
            ++i;
            continue;
        }
        // Each point is read as exactly two characters, so table strings must hold complete pairs.
        // y is negated because the grid goes up while pixels go down: "2c" becomes (2, -12) units
        // from the origin.
        const glm::vec2 p =
            origin + unit * glm::vec2(static_cast<float>(gridDigit(s[i])), -static_cast<float>(gridDigit(s[i + 1])));
        i += 2;
        // A point with no neighbour in its polyline, such as the last one of '!', becomes a
        // zero-length segment, which the stroke width turns into a round dot.
        const bool single = (i >= s.size() || s[i] == '|') && !havePrev;
        if (havePrev)
            out.push_back({prev, p});
        else if (single)
            out.push_back({p, p});
        prev = p;
        havePrev = true;
    }
}

}  // namespace

float textWidth(std::string_view text, float capHeight) {
    const float unit = capHeight / (gridUnits + 2.0f * strokeHalfWidth);
    float w = 0.0f;
    for (char c : text) w += advance(glyphFor(c));
    // The last letter has no neighbour, so its gap is removed; otherwise centred text would sit
    // too far left.
    if (!text.empty()) w -= letterGap;
    return w * unit;
}

float fitCapHeight(std::string_view text, float maxWidth, float maxCapHeight) {
    const float w = textWidth(text, maxCapHeight);
    // Width grows in proportion to cap height, so one scaling is exact. "YOU WIN!" at 84 pixels is
    // about 477 wide; for a limit of 356 it drops to about 63. Text that already fits is never
    // enlarged.
    return w > maxWidth && w > 0.0f ? maxCapHeight * maxWidth / w : maxCapHeight;
}

void drawText(Canvas& canvas, std::string_view text, glm::vec2 centre, float capHeight, const TextStyle& style) {
    // capHeight spans the full inked height, strokes included.
    const float unit = capHeight / (gridUnits + 2.0f * strokeHalfWidth);
    const float hw = strokeHalfWidth * unit;
    const float top = centre.y - capHeight * 0.5f;
    // The baseline is the centre line of the bottom strokes, half a stroke above the lowest ink.
    const float baseline = top + capHeight - hw;
    float x = centre.x - textWidth(text, capHeight) * 0.5f;

    struct Placed {
        std::vector<Stroke> strokes;
        glm::vec2 lo, hi;  // bounding box of the inked area
    };
    std::vector<Placed> placed;
    for (char c : text) {
        const Glyph& g = glyphFor(c);
        Placed p;
        // x tracks the left ink edge, so the stroke origin lies half a stroke further right.
        appendStrokes(g, glm::vec2(x + hw, baseline), unit, p.strokes);
        p.lo = glm::vec2(x, top);
        p.hi = glm::vec2(x + (static_cast<float>(g.width) + 2.0f * strokeHalfWidth) * unit, top + capHeight);
        // Spaces have no strokes and are not stored, but x still advances past them.
        if (!p.strokes.empty()) placed.push_back(std::move(p));
        x += advance(g) * unit;
    }

    // Text without ink paints nothing, and front() below needs at least one element.
    if (placed.empty()) return;
    glm::vec2 lo = placed.front().lo, hi = placed.front().hi;
    for (const Placed& g : placed) lo = glm::min(lo, g.lo), hi = glm::max(hi, g.hi);

    // One pass paints the union of all letters, so overlapping outlines never double up.
    auto pass = [&](float grow, glm::vec2 offset, auto paint) {
        // The 2 pixel margin keeps the box test from cutting off the soft edge just outside the
        // grown strokes.
        const float m = grow + 2.0f;
        auto dist = [&](glm::vec2 p) {
            const glm::vec2 q = p - offset;
            float d = 1e9f;
            for (const Placed& g : placed) {
                // Skips letters too far away to affect this pixel. If all are skipped, the huge
                // starting distance counts as outside.
                if (q.x < g.lo.x - m || q.x > g.hi.x + m || q.y < g.lo.y - m || q.y > g.hi.y + m) continue;
                for (const Stroke& s : g.strokes) d = std::min(d, sdf::segment(q, s.a, s.b, hw + grow));
            }
            return d;
        };
        const glm::vec2 a = lo + offset - m, b = hi + offset + m;
        canvas.fillArea(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x) + 1,
                        static_cast<int>(b.y) + 1, dist, paint);
    };
    // The shadow is grown by the outline width so that it matches the outlined silhouette, not
    // just the bare letters.
    if (style.shadow.a > 0.0f) pass(style.outlineWidth, style.shadowOffset, [&](glm::vec2) { return style.shadow; });
    if (style.outlineWidth > 0.0f) pass(style.outlineWidth, glm::vec2(0.0f), [&](glm::vec2) { return style.outline; });
    pass(0.0f, glm::vec2(0.0f), [&](glm::vec2 p) {
        // The gradient spans the full ink height, so every letter shares the same colour at the
        // same y.
        const float t = std::clamp((p.y - top) / capHeight, 0.0f, 1.0f);
        return glm::mix(style.top, style.bottom, t);
    });
}

}  // namespace discup::content
