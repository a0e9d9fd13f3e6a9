#include "platform/render/BidiText.h"

#include <fribidi.h>

#include <algorithm>
#include <cstdint>

#include "platform/core/Utf8.h"

namespace discup {
namespace {

// One code point and the bytes it came from. A byte that does not start well-formed UTF-8
// (a stray continuation, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF) is
// U+FFFD on its own.
struct CodePoint {
    FriBidiChar value;
    std::size_t begin, end;
};

std::vector<CodePoint> decode(std::string_view s) {
    std::vector<CodePoint> out;
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Char c = decodeUtf8(s, i);
        out.push_back({static_cast<FriBidiChar>(c.code), i, i + c.length});
        i += c.length;
    }
    return out;
}

bool anyRightToLeft(const std::vector<FriBidiCharType>& types) {
    return std::any_of(types.begin(), types.end(), [](FriBidiCharType t) { return FRIBIDI_IS_RTL(t); });
}

// A plus or minus sign written just before a digit ("+200", "-3", the "-2" of "3-2") belongs to
// the number: typed as a digit, it stays where it was written, instead of going to the number's
// right as a neutral at the start of an Arabic run would ("200+").
void keepSignsWithTheirNumbers(const std::vector<FriBidiChar>& chars, std::vector<FriBidiCharType>& types) {
    for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
        const bool sign = chars[i] == '+' || chars[i] == '-' || chars[i] == 0x2212;
        if (sign && types[i + 1] == FRIBIDI_TYPE_EN) types[i] = FRIBIDI_TYPE_EN;
    }
}

}  // namespace

std::vector<TextRun> visualRuns(std::string_view line) {
    if (line.empty()) return {};
    const std::vector<CodePoint> cps = decode(line);
    const auto n = static_cast<FriBidiStrIndex>(cps.size());
    std::vector<FriBidiChar> chars(cps.size());
    for (std::size_t i = 0; i < cps.size(); ++i) chars[i] = cps[i].value;
    std::vector<FriBidiCharType> types(cps.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    if (!anyRightToLeft(types)) return {TextRun{std::string(line), false}};
    keepSignsWithTheirNumbers(chars, types);

    std::vector<FriBidiBracketType> brackets(cps.size());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    std::vector<FriBidiLevel> levels(cps.size());
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0)
        return {TextRun{std::string(line), false}};

    // Runs of one level, in logical order; then rule L2: from the highest level down to the lowest
    // odd one, reverse every stretch of runs at that level or above.
    struct Run {
        std::string text;
        FriBidiLevel level;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (runs.empty() || runs.back().level != levels[i]) runs.push_back({{}, levels[i]});
        // Rule L4 (the mirror image of "(", "<" and the like in a right-to-left run) is left to
        // the shaping: SDL_ttf with HarfBuzz mirrors them when it draws the run right to left.
        runs.back().text.append(line.substr(cps[i].begin, cps[i].end - cps[i].begin));
    }
    int highest = 0, lowestOdd = FRIBIDI_BIDI_MAX_EXPLICIT_LEVEL + 2;
    for (const Run& r : runs) {
        highest = std::max<int>(highest, r.level);
        if (r.level % 2 == 1) lowestOdd = std::min<int>(lowestOdd, r.level);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (std::size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    std::vector<TextRun> out;
    out.reserve(runs.size());
    for (Run& r : runs) out.push_back({std::move(r.text), r.level % 2 == 1});
    return out;
}

}  // namespace discup
