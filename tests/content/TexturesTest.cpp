/*
 * Checks the pictures made by makeTexture and makeBackground by reading their pixels, with no
 * graphics device involved. Sizes and names are compared with fixed lists, shapes are sampled at
 * chosen points, and flags are shrunk to brightness grids that are compared pair by pair. The
 * pixel helper turns stored bytes into 0 to 1 colours for the other checks, and discThumbnail
 * builds on it. Each test makes the images it needs, so the tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "content/Backgrounds.h"
#include "content/Colors.h"
#include "content/Flags.h"
#include "content/PitchLayout.h"
#include "content/Textures.h"
#include "state/Themes.h"

namespace discup::content {
namespace {

// Rows are stored one after another with four bytes a pixel, and dividing by 255 maps a byte to 0
// to 1. Nothing checks the range, so x and y must lie inside the image.
glm::vec4 pixel(const Image& image, int x, int y) {
    const std::uint8_t* p =
        &image
             .rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) *
                   4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// 8x8 greyscale thumbnail of a flag over the disc it is shown on (cells outside the circle are NaN).
std::array<float, 64> discThumbnail(const Image& flag) {
    std::array<float, 64> cells{};
    // The cell size comes from the width and serves both axes, so the flag has to be square. A 128
    // pixel flag gives cells of 16 by 16 pixels.
    const int cell = flag.width / 8;
    for (int cy = 0; cy < 8; ++cy) {
        for (int cx = 0; cx < 8; ++cx) {
            // Maps the middle of a cell to a square from -1 to 1 in which the disc has radius 1.
            // Cell (0,0) lands at (-0.875, -0.875), length 1.24, so it is left out; cell (1,1)
            // lands at (-0.625, -0.625), length 0.88, so it counts. Three cells drop out in each
            // corner, which leaves 52 of 64.
            const glm::vec2 centre = (glm::vec2(cx, cy) + 0.5f) / 8.0f * 2.0f - 1.0f;
            float sum = 0.0f;
            for (int y = cy * cell; y < (cy + 1) * cell; ++y)
                for (int x = cx * cell; x < (cx + 1) * cell; ++x) sum += luminance(glm::vec3(pixel(flag, x, y)));
            cells[static_cast<std::size_t>(cy * 8 + cx)] =
                glm::length(centre) < 1.0f ? sum / static_cast<float>(cell * cell) : NAN;
        }
    }
    return cells;
}

TEST(Textures, EveryNamedTextureHasItsSize) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {"flag-0", 128, 128},
        {"flag-51", 128, 128},
        {"pitch-0", PitchLayout::textureWidth, PitchLayout::textureHeight},
        {"pitch-3", 1024, 589},
        {"result-0", 512, 256},
        {"result-4", 512, 256},
        {"banner-goal", 1024, 256},
        {"button-green", 256, 96},
        {"button-grey", 256, 96},
        {"button-round", 128, 128},
        {"ring", 128, 128},
        {"shadow", 128, 128},
        {"ball", 512, 256},
        {"white", 4, 4},
        {"bg-egypt", 1024, 576},
        {"bg-worldcuptow", 1024, 576},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image image = makeTexture(c.name);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
    }
    // The table above holds fixed sizes for a few names; this loop goes through every listed name
    // and asks only for a consistent buffer with something drawn in it.
    for (const std::string& name : textureNames()) {
        SCOPED_TRACE(name);
        const Image image = makeTexture(name);
        ASSERT_GT(image.width, 0);
        ASSERT_EQ(image.rgba.size(),
                  static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
        // Something is drawn: not one flat colour.
        if (name != "white") {
            // Compares each byte, alpha included, with the first one, so a single differing
            // channel is enough to pass.
            EXPECT_TRUE(
                std::any_of(image.rgba.begin(), image.rgba.end(), [&](std::uint8_t b) { return b != image.rgba[0]; }));
        }
    }
}

// The wanted names are written out by hand instead of being taken from textureNames, so removing
// or renaming a texture there fails here.
TEST(Textures, NamesCoverWhatTheScenesAskFor) {
    std::vector<std::string> wanted;
    for (int i = 0; i < 52; ++i) wanted.push_back("flag-" + std::to_string(i));
    for (int i = 0; i < 4; ++i) wanted.push_back("pitch-" + std::to_string(i));
    for (int i = 0; i < 5; ++i) wanted.push_back("result-" + std::to_string(i));
    for (const char* n :
         {"banner-goal",  "button-green", "button-blue", "button-red",    "button-orange", "button-grey",
          "button-round", "ring",         "arrow-power", "circle-power",  "arrow-aim",     "shadow",
          "bar",          "ball",         "net",         "panel",         "logo",          "white",
          "bg-egypt",     "bg-mexico",    "bg-world",    "bg-worldcuptow"})
        wanted.emplace_back(n);
    // A set drops duplicates, so its size falls below that of the list when a name occurs twice.
    const std::set<std::string> names(textureNames().begin(), textureNames().end());
    EXPECT_EQ(names.size(), textureNames().size()) << "duplicate names";
    for (const std::string& n : wanted) EXPECT_TRUE(names.count(n) == 1 && hasTexture(n)) << n;
    // Theme backgrounds are plain strings in another module; this ties each of them to a texture
    // that exists.
    for (const Theme& t : kThemes) EXPECT_TRUE(hasTexture(std::string(t.look.background))) << t.look.background;
}

// The number after the dash must be in its plain form and in range: flag-52 is one past the last
// flag, and flag-01, flag--1 and flag-1x are refused instead of being read as flag 1.
TEST(Textures, UnknownNamesGiveTheMissingChecker) {
    for (const char* name :
         {"", "flag", "flag-", "flag-52", "flag-01", "flag--1", "flag-1x", "FLAG-1", "pitch-99", "nonsense"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(hasTexture(name));
        const Image image = makeTexture(name);
        ASSERT_EQ(image.width, 16);
        ASSERT_EQ(image.height, 16);
        EXPECT_EQ(pixel(image, 0, 0), glm::vec4(1, 0, 1, 1));
        // Four pixels to the right the magenta has turned black, so a checker square is at most
        // four pixels wide.
        EXPECT_EQ(pixel(image, 4, 0), glm::vec4(0, 0, 0, 1));
    }
}

TEST(Textures, FlagsStayApartInGreyscaleOnTheDisc) {
    std::vector<std::array<float, 64>> thumbs;
    for (int i = 0; i < flagCount; ++i) {
        const Image flag = makeTexture("flag-" + std::to_string(i));
        // Starts at byte 3 and steps by 4, so it visits alpha values only. Opacity matters because
        // discThumbnail ignores alpha and would otherwise measure colours that are not fully
        // shown.
        for (std::size_t k = 3; k < flag.rgba.size(); k += 4)
            ASSERT_EQ(flag.rgba[k], 255) << "flag " << i << " not opaque";
        thumbs.push_back(discThumbnail(flag));
        // The colours must differ in brightness, not in hue alone.
        float lo = 1.0f, hi = 0.0f;
        // NaN cells are skipped, so only brightness inside the disc counts and a contrast that
        // lies in the corners does not help a flag.
        for (float v : thumbs.back())
            if (!std::isnan(v)) lo = std::min(lo, v), hi = std::max(hi, v);
        EXPECT_GT(hi - lo, 0.3f) << "flag " << i << " has too little brightness contrast";
    }
    for (int a = 0; a < flagCount; ++a) {
        for (int b = a + 1; b < flagCount; ++b) {
            float diff = 0.0f;
            int n = 0;
            // The NaN cells depend on the position alone and are the same for each flag, so
            // testing thumbnail a is enough. Letting a NaN through would turn the whole sum into
            // NaN and fail the comparison below.
            for (std::size_t k = 0; k < 64; ++k)
                if (!std::isnan(thumbs[a][k])) diff += std::abs(thumbs[a][k] - thumbs[b][k]), ++n;
            // The limit is a mean difference per cell: over 52 cells the summed difference must
            // exceed 3.12.
            EXPECT_GT(diff / static_cast<float>(n), 0.06f)
                << "flags " << a << " and " << b << " look alike in greyscale";
        }
    }
}

TEST(Textures, PitchMarkingsSitWhereTheLayoutSays) {
    using L = PitchLayout;
    // The goal lines are drawn inset from the edge of the world, so spots that belong to them are
    // measured from here and not from maxX.
    const float edgeX = L::maxX - L::boundaryInset;
    struct Spot {
        glm::vec2 world;
        bool line;
    };
    const Spot spots[] = {
        {{0.0f, 4.0f}, true},                                      // halfway line
        {{L::centreCircleRadius, L::centreY}, true},               // centre circle
        {{0.0f, L::maxY - L::boundaryInset}, true},                // touchline
        {{edgeX, -1.0f}, true},                                    // goal line in the mouth
        {{-edgeX, 5.0f}, true},                                    // other goal line
        {{edgeX - L::penaltyDepth, L::centreY + 1.0f}, true},      // penalty box front
        {{-(edgeX - L::goalAreaDepth), L::centreY - 2.0f}, true},  // goal area front
        {{edgeX - 2.0f, L::centreY + L::penaltyHalfSpan}, true},   // penalty box side
        {{5.0f, 3.0f}, false},
        {{-7.0f, -6.0f}, false},
        {{edgeX - L::penaltyDepth * 0.7f, L::centreY + 2.0f}, false},  // inside the penalty box
        {{0.0f, L::centreY + 1.2f}, true},                             // halfway line inside the circle
        {{1.2f, L::centreY}, false},                                   // inside the centre circle
    };
    for (int i = 0; i < 4; ++i) {
        const Image pitch = makeTexture("pitch-" + std::to_string(i));
        for (const Spot& s : spots) {
            // Turns world units into pixels. World y grows upwards while image rows grow
            // downwards, so y is measured from maxY: a spot at maxY falls in row 0.
            const int x =
                static_cast<int>((s.world.x - L::minX) / (L::maxX - L::minX) * static_cast<float>(pitch.width));
            const int y =
                static_cast<int>((L::maxY - s.world.y) / (L::maxY - L::minY) * static_cast<float>(pitch.height));
            // A spot exactly on maxX would give a column equal to the width, one past the end, so
            // the indices are clamped before pixel reads them.
            const glm::vec4 c = pixel(pitch, std::clamp(x, 0, pitch.width - 1), std::clamp(y, 0, pitch.height - 1));
            // The weakest channel decides, so bright green grass does not count as a line however
            // high its green is.
            const bool white = std::min({c.r, c.g, c.b}) > 0.75f;
            EXPECT_EQ(white, s.line) << "pitch-" << i << " at (" << s.world.x << ", " << s.world.y << ")";
        }
    }
}

// Two opposite corners must be exactly clear. The colour stored under clear pixels matters too,
// since filtering blends it into the rim.
TEST(Textures, MarkersAreClearAroundTheShapeWithoutDarkFringes) {
    for (const char* name : {"ring", "shadow", "circle-power", "arrow-power", "arrow-aim", "panel", "button-green",
                             "button-round", "result-0", "banner-goal", "logo", "badge-rim", "dot"}) {
        SCOPED_TRACE(name);
        const Image image = makeTexture(name);
        EXPECT_EQ(pixel(image, 0, 0).a, 0.0f);
        EXPECT_EQ(pixel(image, image.width - 1, image.height - 1).a, 0.0f);
    }
    // Transparent pixels carry the shape's colour, so filtering at the rim does not darken it.
    const glm::vec4 corner = pixel(makeTexture("button-green"), 0, 0);
    EXPECT_GT(corner.g, 0.5f);
    const glm::vec4 ringCorner = pixel(makeTexture("ring"), 0, 0);
    EXPECT_EQ(glm::vec3(ringCorner), glm::vec3(1.0f));

    const Image ring = makeTexture("ring");
    EXPECT_EQ(pixel(ring, 64, 64).a, 0.0f);       // hole in the middle
    EXPECT_GT(pixel(ring, 64 + 53, 64).a, 0.9f);  // bright band
    // The badge rim is solid where a flag disc drawn under it ends (its flag at 0.87, its bevel
    // out to 0.96 of the rim's half size), so neither edge shows; the flag shows through the middle.
    const Image rim = makeTexture("badge-rim");
    EXPECT_EQ(pixel(rim, 64, 64).a, 0.0f);
    // 48 of 64 pixels is 0.75 of the half size, still inside the hole.
    EXPECT_EQ(pixel(rim, 64 + 48, 64).a, 0.0f);
    // In pixels the flag ends at 0.87 * 64 = 55.7 and the bevel at 0.96 * 64 = 61.4, so the range
    // 54 to 61 covers both edges. It is sampled to the right and upwards to catch a rim that is
    // not round.
    for (int r = 54; r <= 61; ++r) EXPECT_GT(pixel(rim, 64 + r, 64).a, 0.97f) << r;
    for (int r = 54; r <= 61; ++r) EXPECT_GT(pixel(rim, 64, 64 - r).a, 0.97f) << r;
    const Image shadow = makeTexture("shadow");
    EXPECT_GT(pixel(shadow, 64, 64).a, 0.5f);
    // The shadow has to fade outwards, so the middle is darker than a point 30 pixels away.
    EXPECT_GT(pixel(shadow, 64, 64).a, pixel(shadow, 64 + 30, 64).a);
}

// Comparing whole buffers for the same name also shows that making a picture does not depend on
// the time or on pictures made earlier.
TEST(Textures, ResultPicturesAreAllDifferentAndRepeatable) {
    std::vector<Image> results;
    for (int i = 0; i < 5; ++i) results.push_back(makeTexture("result-" + std::to_string(i)));
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) EXPECT_NE(results[a].rgba, results[b].rgba) << a << " vs " << b;
    EXPECT_EQ(makeTexture("result-3").rgba, results[3].rgba);
}

TEST(Textures, BackgroundsWrapAndKeepTheirOrder) {
    const char* names[] = {"bg-egypt", "bg-mexico", "bg-world", "bg-worldcuptow"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(makeBackground(i).rgba, makeTexture(names[i]).rgba) << names[i];
    EXPECT_EQ(makeBackground(4).rgba, makeBackground(0).rgba);
    // Index -1 must wrap to the last background. A bare % in C++ would give -1 here, so negative
    // numbers need handling of their own.
    EXPECT_EQ(makeBackground(-1).rgba, makeBackground(3).rgba);
}

}  // namespace
}  // namespace discup::content
