#include <gtest/gtest.h>

#include <string>

#include "content/BlockFont.h"
#include "content/Canvas.h"
#include "content/Image.h"
#include "content/Sdf.h"

namespace discup::content {
namespace {

TEST(Canvas, EdgesGetFractionalCoverage) {
    // Edge on a pixel boundary: crisp; edge through a pixel centre: half covered.
    for (float edge : {2.0f, 2.5f}) {
        Canvas c(6, 1, glm::vec4(0.0f));
        c.fillColor([edge](glm::vec2 p) { return p.x - edge; }, glm::vec4(1.0f));
        EXPECT_FLOAT_EQ(c.at(1, 0).a, 1.0f);
        // Pixel 2 has its centre at 2.5. With the edge at 2.0 the distance is 0.5 and the coverage
        // 0; with the edge at 2.5 the distance is 0 and the coverage 0.5.
        EXPECT_FLOAT_EQ(c.at(2, 0).a, edge == 2.0f ? 0.0f : 0.5f);
        EXPECT_FLOAT_EQ(c.at(3, 0).a, 0.0f);
    }
}

TEST(Canvas, BlockSkippingMatchesPixelByPixelFilling) {
    // A small circle and a thin ring inside 8x8 blocks must be found by the block test.
    Canvas c(64, 64, glm::vec4(0.0f));
    c.fillColor([](glm::vec2 p) { return sdf::circle(p, {20.3f, 20.7f}, 1.2f); }, glm::vec4(1.0f));
    c.fillColor([](glm::vec2 p) { return sdf::ring(p, {40.0f, 40.0f}, 15.0f, 0.6f); }, glm::vec4(1.0f));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // The smaller distance stands for both shapes together. This holds because they lie
            // far apart, so no pixel is partly covered by both and blended twice.
            const float d = std::min(sdf::circle(p, {20.3f, 20.7f}, 1.2f), sdf::ring(p, {40.0f, 40.0f}, 15.0f, 0.6f));
            EXPECT_NEAR(c.at(x, y).a, std::clamp(0.5f - d, 0.0f, 1.0f), 1e-5f) << x << "," << y;
        }
    }
}

TEST(Canvas, OutputIsStraightAlphaWithTheBackgroundUnderClearPixels) {
    Canvas c(2, 1, glm::vec4(0.2f, 0.4f, 0.6f, 0.0f));
    c.blend(0, 0, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f), 1.0f);
    const Image image = c.toImage();
    EXPECT_EQ(image.rgba[0], 255);  // half-transparent red keeps full red, not premultiplied
    // 0.5 * 255 = 127.5, which rounds up.
    EXPECT_EQ(image.rgba[3], 128);
    EXPECT_EQ(image.rgba[4], 51);  // untouched pixel carries the background colour
    EXPECT_EQ(image.rgba[6], 153);
    EXPECT_EQ(image.rgba[7], 0);
}

TEST(Canvas, DrawingInBandsGivesTheBytesOfOneWholeCanvas) {
    // Shapes across band edges: a soft glow, an area fill whose blocks start off the band grid,
    // a distance that changes too fast for the block test (so block placement shows), text, a
    // mask and single blended pixels inside and outside the picture.
    const int w = 90, h = 70;
    const glm::vec4 background(0.2f, 0.4f, 0.6f, 0.0f);
    auto draw = [](Canvas& c) {
        c.fillColor(
            [](glm::vec2 p) {
                return sdf::circle(p, {30.0f, 33.0f}, 20.0f);
            },
            glm::vec4(1, 0.5f, 0, 0.8f), 9.0f);
        c.fillArea(
            5, 11, 83, 59,
            [](glm::vec2 p) {
                return 4.0f * sdf::ring(p, {50.0f, 35.0f}, 18.0f, 2.0f);
            },
            [](glm::vec2 p) { return glm::vec4(p.x / 90.0f, p.y / 70.0f, 0.3f, 1.0f); });
        drawText(c, "GOAL", {45.0f, 40.0f}, 14.0f, TextStyle{});
        c.blend(7, 3, glm::vec4(1.0f), 0.5f);
        c.blend(7, 69, glm::vec4(0, 1, 0, 1), 1.0f);
        c.blend(-1, 80, glm::vec4(1.0f), 1.0f);
        c.maskAlpha([](glm::vec2 p) { return p.x < 85.0f ? 1.0f : 0.25f; });
    };
    Canvas whole(w, h, background);
    draw(whole);
    const Image expected = whole.toImage();
    for (int rows : {1, 5, 8, 13, 64, 70, 500}) {
        const Image banded = drawInBands(w, h, background, draw, rows);
        EXPECT_EQ(banded.width, w);
        EXPECT_EQ(banded.height, h);
        EXPECT_TRUE(banded.rgba == expected.rgba) << rows << " rows a band";
    }
}

TEST(Image, FlipRowsReversesRowOrder) {
    Image image{1, 3, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}};
    EXPECT_EQ(flipRows(image).rgba, (std::vector<std::uint8_t>{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));
}

TEST(BlockFont, WidthScalesWithHeightAndUnknownCharactersAreSpaces) {
    EXPECT_NEAR(textWidth("GOAL", 100.0f), 2.0f * textWidth("GOAL", 50.0f), 1e-3f);
    EXPECT_FLOAT_EQ(textWidth("A#B", 40.0f), textWidth("A B", 40.0f));
    EXPECT_FLOAT_EQ(textWidth("win", 40.0f), textWidth("WIN", 40.0f));
    EXPECT_EQ(textWidth("", 40.0f), 0.0f);
    // The limits are width, then height. The long text is held by the width of 300, while "I"
    // below is narrow enough to get the full height of 50.
    const float fit = fitCapHeight("PLAYER 1 WINS", 300.0f, 200.0f);
    EXPECT_NEAR(textWidth("PLAYER 1 WINS", fit), 300.0f, 0.01f);
    EXPECT_EQ(fitCapHeight("I", 300.0f, 50.0f), 50.0f);
}

TEST(BlockFont, EveryGlyphDrawsInkAndNoTwoLookTheSame) {
    const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!?.,-+:'/";
    std::vector<std::vector<std::uint8_t>> drawn;
    for (char ch : chars) {
        Canvas c(48, 48, glm::vec4(0.0f));
        TextStyle style;
        drawText(c, std::string(1, ch), {24.0f, 24.0f}, 36.0f, style);
        const Image image = c.toImage();
        int ink = 0;
        // Starting at 3 in steps of 4 visits just the alpha bytes, and a pixel counts as ink when
        // it is more than half covered.
        for (std::size_t k = 3; k < image.rgba.size(); k += 4) ink += image.rgba[k] > 128;
        EXPECT_GT(ink, 8) << ch;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            EXPECT_NE(drawn[i], image.rgba) << ch << " looks like " << chars[i];
        // Added after the comparison, so a glyph is not compared with itself and drawn[i] stays
        // the picture of chars[i].
        drawn.push_back(image.rgba);
    }
}

}  // namespace
}  // namespace discup::content
