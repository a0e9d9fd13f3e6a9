#include <gtest/gtest.h>

#include "platform/render/BidiText.h"

namespace discup::test {
namespace {

std::string show(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) out += (r.rightToLeft ? "<" : ">") + r.text + "|";
    return out;
}

TEST(BidiText, RunsComeInVisualOrderWithTheirDirection) {
    struct Case {
        const char* what;
        const char* line;
        const char* runs;  // left to right on the screen; "<" a right-to-left run
    };
    const Case cases[] = {
        {"Latin stays one run", "Free Coins", ">Free Coins|"},
        {"an empty line has no run", "", ""},
        {"Arabic is one right-to-left run", "المتجر", "<المتجر|"},
        // A right-to-left run keeps its spaces in logical order: " دقائق" is drawn with the space
        // at its right, between the word and the number.
        {"a number before Arabic words stands at their right", "3 دقائق", "< دقائق|>3|"},
        {"a number after Arabic in a Latin line reads with the Arabic", "Page صفحة 2", ">Page |>2|<صفحة |"},
        {"Latin in an Arabic line stands at the left of the Arabic before it", "فريق Valmora", ">Valmora|<فريق |"},
        {"the separator of a title stays between its parts", "الدوري المصري - ركلات", "<الدوري المصري - ركلات|"},
        {"punctuation at the end of Arabic follows it leftwards", "أبطال!", "<أبطال!|"},
        {"a broken byte is kept in place", "a\xFFz", ">a\xFFz|"},
        // 0xC1 0x9D would be "]" written too long: not UTF-8, so not mirrored into "[" either.
        {"an overlong form is not a character", "\xC1\x9Dب", "<\xC1\x9Dب|"},
        {"brackets and arrows in Arabic are mirrored", "(اللاعب) >", "<)اللاعب( <|"},
        {"brackets in Latin are not", "(Player) ط", ">(Player) |<ط|"},
    };
    for (const Case& c : cases) EXPECT_EQ(show(visualRuns(c.line)), c.runs) << c.what;
}

TEST(BidiText, EveryByteOfTheLineIsInExactlyOneRun) {
    const std::string line = "(اللاعب 1) vs \xC3 Player_2 - 10:3 \xD8";
    std::size_t bytes = 0;
    for (const TextRun& r : visualRuns(line)) bytes += r.text.size();
    EXPECT_EQ(bytes, line.size());
}

}  // namespace
}  // namespace discup::test
