/*
 * Turns a texture name into a freshly drawn picture by way of two constant tables, one of whole
 * names and one of numbered families. Drawing, listing and the existence check all read these same
 * tables, so a new row takes effect in all three at once. Nothing drawn is kept here: asking twice
 * for a name runs its drawing function twice.
 */
#include "content/Textures.h"

#include <charconv>

#include "content/Backgrounds.h"
#include "content/Badges.h"
#include "content/Buttons.h"
#include "content/Flags.h"
#include "content/Kits.h"
#include "content/Markers.h"
#include "content/MatchArt.h"
#include "content/Pitches.h"
#include "content/Trophy.h"

namespace discup::content {
namespace {

// A family of numbered textures "prefix-N", N in 0..count-1.
struct NumberedTexture {
    const char* prefix;
    int count;
    // A plain function pointer, so a lambda in a row must capture nothing.
    Image (*make)(int index);
};

struct NamedTexture {
    const char* name;
    Image (*make)();
};

constexpr NumberedTexture numbered[] = {
    {"flag", flagCount, [](int i) { return makeFlag(i); }},
    {"pitch", pitchCount, makePitch},
    {"result", resultCount, makeResult},
    {"rim", rimCount, makeRim},
};

// Row order is the order textureNames lists these in, after the numbered families. A name entered
// twice would be listed twice, but only its first row would ever draw.
constexpr NamedTexture named[] = {
    {"banner-goal", makeGoalBanner},
    {"button-green", [] { return makeButton(0x34B34A); }},
    {"button-blue", [] { return makeButton(0x2E7BE0); }},
    {"button-red", [] { return makeButton(0xE0443A); }},
    {"button-orange", [] { return makeButton(0xF58A1F); }},
    {"button-grey", [] { return makeButton(0x8A9099); }},
    {"button-round", [] { return makeRoundButton(0x2E7BE0); }},
    {"button-round-white", [] { return makeRoundButton(0xF4F4F4); }},  // tinted by the screen
    {"ring", makeRing},
    {"badge-rim", makeBadgeRim},
    {"dot", makeDot},
    {"arrow-power", makePowerArrow},
    {"circle-power", makePowerCircle},
    {"arrow-aim", makeAimArrow},
    {"shadow", makeShadow},
    {"bar", makeBar},
    {"ball", makeBallSkin},
    {"net", makeNet},
    {"panel", makePanel},
    {"card", makeCard},
    {"logo", makeLogo},
    {"white", makeWhite},
    {"bg-egypt", [] { return makeBackground(0); }},
    {"bg-mexico", [] { return makeBackground(1); }},
    {"bg-world", [] { return makeBackground(2); }},
    {"bg-worldcuptow", [] { return makeBackground(3); }},
    // The match and penalty screens' panels and markers.
    {"panel-end", [] { return makeMatchPanel(884, 596, 0); }},
    {"panel-pause", [] { return makeMatchPanel(400, 562, 96); }},
    {"panel-formation", [] { return makeMatchPanel(800, 496, 104); }},
    {"ring-select", makeSelectRing},
    {"formation-tick", makeFormationTick},
    {"light-pending", [] { return makePenaltyLight(PenaltyLight::Pending); }},
    {"light-scored", [] { return makePenaltyLight(PenaltyLight::Scored); }},
    {"light-missed", [] { return makePenaltyLight(PenaltyLight::Missed); }},
    {"arrow-hint", makeHintArrow},
    {"hand-hint", makeHintHand},
    {"dot-framed", makeFramedDot},
    {"pill", makePill},
    {"trophy", makeTrophy},
};

// 16x16 magenta and black checks of 4 pixels, impossible to mistake for real art.
Image missingTexture() {
    Image image{16, 16, std::vector<std::uint8_t>(16 * 16 * 4)};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Integer division groups the pixels in fours: (3, 0) gives 0 + 0, magenta; (4, 0)
            // gives 1 + 0, black; (4, 4) gives 1 + 1, magenta again.
            const bool on = ((x / 4) + (y / 4)) % 2 == 0;
            // Rows lie one after another at four bytes a pixel, so (2, 1) starts at byte (16 + 2)
            // * 4 = 72.
            std::uint8_t* p = &image.rgba[static_cast<std::size_t>(y * 16 + x) * 4];
            p[0] = on ? 255 : 0, p[1] = 0, p[2] = on ? 255 : 0, p[3] = 255;
        }
    }
    return image;
}

// The number after "prefix-" when name has that form and it is in range, else -1.
int numberedIndex(std::string_view name, const NumberedTexture& family) {
    const std::string_view prefix = family.prefix;
    // The length test comes first because it keeps name[prefix.size()] in range. It also demands
    // something after the dash: "flag-" has 5 characters, 4 + 1, and is refused.
    if (name.size() <= prefix.size() + 1 || name.substr(0, prefix.size()) != prefix || name[prefix.size()] != '-')
        return -1;
    const std::string_view digits = name.substr(prefix.size() + 1);
    // A leading zero is refused, so "flag-07" does not become a second name for "flag-7"; "flag-0"
    // itself passes.
    if (digits.size() > 1 && digits[0] == '0') return -1;
    int value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that is not a digit, so the end test is what refuses
    // "3x". It also reads a minus sign, hence the test below zero for "flag--1", and a number too
    // big for int comes back as an error.
    if (error != std::errc() || end != digits.data() + digits.size() || value < 0 || value >= family.count) return -1;
    return value;
}

}  // namespace

Image makeTexture(std::string_view name) {
    for (const NamedTexture& t : named)
        if (name == t.name) return t.make();
    // An index that gets here already lies in 0..count-1, so the drawing functions receive only
    // valid ones; -1 moves on to the next family.
    for (const NumberedTexture& f : numbered)
        if (const int i = numberedIndex(name, f); i >= 0) return f.make(i);
    return missingTexture();
}

const std::vector<std::string>& textureNames() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const NumberedTexture& f : numbered)
            for (int i = 0; i < f.count; ++i) out.push_back(std::string(f.prefix) + "-" + std::to_string(i));
        for (const NamedTexture& t : named) out.emplace_back(t.name);
        return out;
    }();
    return names;
}

// Makes the same two searches as makeTexture without drawing; a change to the matching in one must
// be made in the other.
bool hasTexture(std::string_view name) {
    for (const NamedTexture& t : named)
        if (name == t.name) return true;
    for (const NumberedTexture& f : numbered)
        if (numberedIndex(name, f) >= 0) return true;
    return false;
}

}  // namespace discup::content
