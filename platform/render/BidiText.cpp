#include "platform/render/BidiText.h"

#include <fribidi.h>

#include <algorithm>
#include <cstdint>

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
    constexpr FriBidiChar kSmallest[] = {0, 0x80, 0x800, 0x10000};
    std::vector<CodePoint> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        FriBidiChar c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (next & 0x3F);
        }
        valid = valid && c >= kSmallest[extra] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        const std::size_t length = valid ? 1 + static_cast<std::size_t>(extra) : 1;
        out.push_back({valid ? c : 0xFFFD, i, i + length});
        i += length;
    }
    return out;
}

bool anyRightToLeft(const std::vector<FriBidiCharType>& types) {
    return std::any_of(types.begin(), types.end(), [](FriBidiCharType t) { return FRIBIDI_IS_RTL(t); });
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
