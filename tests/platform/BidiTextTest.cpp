#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "localization/LanguageFile.h"
#include "localization/Languages.h"
#include "platform/core/Resources.h"
#include "platform/render/BidiText.h"
#include "platform/render/TextRenderer.h"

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
        // The shaping mirrors brackets and arrows of a right-to-left run: the runs keep them.
        {"brackets and arrows in Arabic stay as written", "(اللاعب) >", "<(اللاعب) >|"},
        {"brackets in Latin are not", "(Player) ط", ">(Player) |<ط|"},
        // A sign before a number stays with it, as written: "+200", never "200+".
        {"a plus sign before a number in Arabic", "+200 عملة", "< عملة|>+200|"},
        {"a minus sign before a number in Arabic", "الفارق -3", ">-3|<الفارق |"},
        {"a sign inside Arabic words", "ربح +10 عملات", "< عملات|>+10|<ربح |"},
        {"numbers joined by a minus keep their order", "النتيجة 3-2", ">3-2|<النتيجة |"},
        {"a dash before a space is no sign", "الدوري - 3", ">3|<الدوري - |"},
    };
    for (const Case& c : cases) EXPECT_EQ(show(visualRuns(c.line)), c.runs) << c.what;
}

TEST(BidiText, EveryByteOfTheLineIsInExactlyOneRun) {
    const std::string line = "(اللاعب 1) vs \xC3 Player_2 - 10:3 \xD8";
    std::size_t bytes = 0;
    for (const TextRun& r : visualRuns(line)) bytes += r.text.size();
    EXPECT_EQ(bytes, line.size());
}

// The drawn line as the font engine gives it, read back. A column holds ink when a pixel of it
// is at least a quarter covered.
class DrawnLine {
public:
    DrawnLine(TTF_Font* font, const std::string& text) : surface_(TextRenderer::renderLine(font, text)) {}
    ~DrawnLine() { SDL_FreeSurface(surface_); }
    DrawnLine(const DrawnLine&) = delete;
    DrawnLine& operator=(const DrawnLine&) = delete;
    bool drawn() const { return surface_ != nullptr; }

    // The way the glyph at the left (or right) end of the line faces: '<' when its ink at
    // half its height lies in its left half, as for "(" and "<"; '>' for ")" and ">".
    char leftEnd() const { return facing(glyphs().front()); }
    char rightEnd() const { return facing(glyphs().back()); }

private:
    int alpha(int x, int y) const {
        return static_cast<const std::uint8_t*>(surface_->pixels)[y * surface_->pitch + x * 4 + 3];
    }
    bool inked(int x, int y) const { return alpha(x, y) >= 64; }
    // Column ranges [begin, end) of ink with no ink between them.
    std::vector<std::pair<int, int>> glyphs() const {
        std::vector<std::pair<int, int>> out;
        for (int x = 0; x < surface_->w; ++x) {
            bool any = false;
            for (int y = 0; y < surface_->h && !any; ++y) any = inked(x, y);
            if (!any) continue;
            if (out.empty() || out.back().second != x)
                out.push_back({x, x + 1});
            else
                out.back().second = x + 1;
        }
        if (out.empty()) out.push_back({0, 0});
        return out;
    }
    char facing(std::pair<int, int> columns) const {
        int top = surface_->h, bottom = -1;
        for (int y = 0; y < surface_->h; ++y)
            for (int x = columns.first; x < columns.second; ++x)
                if (inked(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
        if (bottom < 0) return '?';
        const int middle = (top + bottom) / 2;
        double mass = 0, moment = 0;
        for (int x = columns.first; x < columns.second; ++x) {
            mass += alpha(x, middle);
            moment += alpha(x, middle) * (x + 0.5);
        }
        return mass > 0 && moment / mass < (columns.first + columns.second) / 2.0 ? '<' : '>';
    }
    SDL_Surface* surface_;
};

TEST(TextDrawing, BracketsAndArrowsFaceTheWayTheLineReads) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 48);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    struct Case {
        const char* what;
        const char* line;
        char left, right;  // the way the glyphs at the ends face; ' ' for a letter
    };
    const Case cases[] = {
        {"an opening bracket alone", "(", '<', '<'},
        {"a closing bracket alone", ")", '>', '>'},
        {"Latin in brackets", "(Player 1)", '<', '>'},
        {"a Latin back arrow points left", "< Back", '<', ' '},
        // The formation panel's title: "(" opens at the right of an Arabic line, so it is drawn
        // as ")" there and the closing bracket as "(" at the left.
        {"Arabic in brackets", "(اللاعب 1)", '<', '>'},
        // The teams gallery: "previous" at the left of the screen points left, "next" right.
        {"the Arabic previous arrow points left", "السابق >", '<', ' '},
        {"the Arabic next arrow points right", "< التالي", ' ', '>'},
        {"an Arabic back arrow points left", "القائمة >", '<', ' '},
    };
    for (const Case& c : cases) {
        const DrawnLine line(font, c.line);
        ASSERT_TRUE(line.drawn()) << c.what;
        if (c.left != ' ') {
            EXPECT_EQ(line.leftEnd(), c.left) << c.what;
        }
        if (c.right != ' ') {
            EXPECT_EQ(line.rightEnd(), c.right) << c.what;
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

// The buttons stay where they are in every language (back and previous on the left, next on the
// right), so every translation's arrow, drawn, points where its button leads.
TEST(TextDrawing, EveryTranslatedArrowPointsWhereItsButtonLeads) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 48);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const std::pair<const char*, char> arrows[] = {
        {"menu.home", '<'},  {"config.backMenu", '<'}, {"config.backTeams", '<'}, {"teams.prev", '<'},
        {"teams.next", '>'}, {"shop.backToMenu", '<'}, {"shop.backToShop", '<'},
    };
    for (const ShippedLanguage& l : kShippedLanguages) {
        std::string text;
        ASSERT_TRUE(Resources::readText("Languages/" + std::string(l.code), text)) << l.code;
        const LanguageTable table = parseLanguageFile(text);
        for (auto [key, way] : arrows) {
            const std::string where = std::string(l.code) + " " + key + " \"" + table.fields.at(key) + "\"";
            const DrawnLine line(font, table.fields.at(key));
            ASSERT_TRUE(line.drawn()) << where;
            EXPECT_EQ(way == '<' ? line.leftEnd() : line.rightEnd(), way) << where;
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
}  // namespace discup::test
