/*
 * Checks that pictures made ahead of need equal those made on demand, and that a scene's list of
 * first pictures survives being written and read back. PictureWorkshop is used in the order
 * prepare, then take; an empty result tells the caller to make the picture itself. The mipmap step
 * is measured against a slow reference computed here with pow. The list reader is also fed damaged
 * files, from which it may return known names or nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "app/FirstPictures.h"
#include "app/PictureWorkshop.h"
#include "content/Textures.h"
#include "platform/render/GpuCache.h"
#include "tests/support/RunProgram.h"

namespace discup {
namespace {

// The level counts are compared first because the loop uses a's indices on b. Texel bytes must
// match exactly, with no tolerance.
bool sameLevels(const TextureLevels& a, const TextureLevels& b) {
    if (a.hasAlpha != b.hasAlpha || a.levels.size() != b.levels.size()) return false;
    for (std::size_t i = 0; i < a.levels.size(); ++i)
        if (a.levels[i].width != b.levels[i].width || a.levels[i].height != b.levels[i].height ||
            a.levels[i].rgba != b.levels[i].rgba)
            return false;
    return true;
}

TEST(PictureWorkshop, PicturesMadeAheadOnWorkersEqualThoseTheCacheMakesItself) {
    // A large background, a picture with transparency and small ones, asked in another order than
    // they were queued: taken made, in the making or still queued, they are the same.
    const std::vector<std::string> names = {"bg-world", "panel", "flag-3", "logo"};
    // Two workers share four pictures, so the first take, of the picture queued last, may come
    // before a worker has reached it.
    PictureWorkshop workshop(2);
    workshop.prepare(names);
    workshop.prepare({"panel"});  // already queued: not made twice
    for (const char* name : {"logo", "flag-3", "bg-world", "panel"}) {
        const std::optional<TextureLevels> made = workshop.take(name);
        // This has to be an ASSERT, as the next line dereferences the result.
        ASSERT_TRUE(made) << name;
        EXPECT_TRUE(sameLevels(*made, textureLevels(content::makeTexture(name)))) << name;
        // For "panel", queued twice above, a second copy would show up here as a non-empty result.
        EXPECT_FALSE(workshop.take(name)) << name << " is handed over once";
    }
    EXPECT_FALSE(workshop.take("ring")) << "never asked for: the caller makes it";
}

TEST(PictureWorkshop, DroppedPicturesAndAnyWithoutWorkersAreLeftToTheCaller) {
    PictureWorkshop none(0);
    none.prepare({"panel"});
    EXPECT_FALSE(none.take("panel")) << "without workers nothing is made ahead";

    PictureWorkshop workshop(1);
    workshop.prepare({"bg-mexico", "bg-egypt", "panel"});
    // The worker may have begun nothing, be in the middle of a picture or have finished some by
    // now. The answers below must be the same in each case, so the test needs no waiting.
    workshop.dropUntaken();
    EXPECT_FALSE(workshop.take("panel"));
    EXPECT_FALSE(workshop.take("bg-egypt"));
}

TEST(Mipmaps, TheTableEncodingGivesTheBytesOfThePowItReplaces) {
    // Every pair of bytes side by side under three alpha patterns: the averages fall on and beside
    // the bytes' rounding boundaries.
    auto byPow = [](float linear) {
        // Linear 0.5 gives 0.5^(1/2.2) = 0.7297, times 255 = 186.08, so byte 186. The clamp keeps
        // the rounded value within 0..255 before it is narrowed.
        return static_cast<std::uint8_t>(std::lround(std::pow(std::clamp(linear, 0.0f, 1.0f), 1.0f / 2.2f) * 255.0f));
    };
    auto toLinear = [](int v) { return std::pow(static_cast<float>(v) / 255.0f, 2.2f); };
    for (int alphaCase = 0; alphaCase < 3; ++alphaCase) {
        // The three pairs are both texels opaque, the right one fully clear, and both partly
        // transparent with unequal weights.
        const std::uint8_t alpha[3][2] = {{255, 255}, {255, 0}, {90, 200}};
        // Rows 2v and 2v + 1 both hold v beside w at columns 2w and 2w + 1.
        content::Image in{512, 512, std::vector<std::uint8_t>(512 * 512 * 4)};
        // Halving turns each 2x2 block into one texel, so the 256x256 result covers all 65,536
        // pairs. For v = 10 and w = 20 the block is rows 20 and 21, columns 40 and 41, and its
        // result lands at x = 20, y = 10.
        for (int y = 0; y < 512; ++y)
            for (int w = 0; w < 256; ++w) {
                std::uint8_t* p = &in.rgba[(static_cast<std::size_t>(y) * 512 + static_cast<std::size_t>(w) * 2) * 4];
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(y / 2);
                p[4] = p[5] = p[6] = static_cast<std::uint8_t>(w);
                p[3] = alpha[alphaCase][0];
                p[7] = alpha[alphaCase][1];
            }
        const content::Image out = halveImage(in);
        int wrong = 0;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                // Points at the upper left texel of the block, with s[4] to s[7] its right
                // neighbour. The lower row holds the same bytes, so it is not read.
                const std::uint8_t* s =
                    &in.rgba[(static_cast<std::size_t>(2 * y) * 512 + static_cast<std::size_t>(2 * x)) * 4];
                const float a0 = static_cast<float>(s[3]) / 255.0f, a1 = static_cast<float>(s[7]) / 255.0f;
                float alphaSum = 0.0f, colour = 0.0f;
                // Averages in linear light, weighted by alpha, over left, right, left, right. The
                // 1e-4 added to each weight, 4e-4 over four texels, keeps the divisor above zero
                // when a whole block is clear. With alphas 255 and 0 the weights are 1.0001 and
                // 0.0001, so the clear texel's colour hardly counts.
                for (int k = 0; k < 4; ++k) {
                    const float a = (k & 1) ? a1 : a0;
                    alphaSum += a;
                    colour += toLinear((k & 1) ? s[4] : s[0]) * (a + 1e-4f);
                }
                const std::uint8_t expected = byPow(colour / (alphaSum + 4e-4f));
                // Red alone is compared, since the input has the same value in red, green and
                // blue.
                const std::uint8_t got =
                    out.rgba[(static_cast<std::size_t>(y) * 256 + static_cast<std::size_t>(x)) * 4];
                // Every mismatch is counted but only the first three of an alpha case are printed,
                // or a broken table could print thousands of lines.
                if (got != expected && ++wrong <= 3)
                    ADD_FAILURE() << "texels " << int(s[0]) << ", " << int(s[4]) << " alpha case " << alphaCase
                                  << ": expected " << int(expected) << ", got " << int(got);
            }
        EXPECT_EQ(wrong, 0) << "alpha case " << alphaCase;
    }
}

TEST(FirstPictures, WhatWasWrittenIsReadBackForTheSameSceneOnly) {
    test::TempDir dir("first-pictures");
    const std::string file = firstPicturesPath(dir.file("prefs.sqlite3"));
    ASSERT_TRUE(writeFirstPictures(file, "Menu", {"bg-world", "logo", "flag-7"}));
    EXPECT_EQ(readFirstPictures(file, "Menu"), (std::vector<std::string>{"bg-world", "logo", "flag-7"}));
    EXPECT_TRUE(readFirstPictures(file, "GameWorld").empty());
    // A file that does not exist reads as an empty list, and a path that cannot be written gives
    // false.
    EXPECT_TRUE(readFirstPictures(dir.file("missing"), "Menu").empty());
    EXPECT_FALSE(writeFirstPictures(dir.file("no/such/folder/f"), "Menu", {"logo"}));
}

TEST(FirstPictures, ADamagedOrForeignFileGivesOnlyKnownPicturesOrNothing) {
    test::TempDir dir("first-pictures-damaged");
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    };
    // The garbage case passes its length of 12 because its text starts with a zero byte, which
    // would otherwise end the string at once. "flag-07" is refused although "flag-7" is a known
    // name. The oversized file ends in a valid "logo" and still must give nothing, so it is
    // rejected as a whole and not read up to a limit.
    const Case cases[] = {
        {"empty", "", {}},
        {"binary garbage", std::string("\x00\xff\x13garbage\n\x01", 12), {}},
        {"another header", "some other file\nscene Menu\nlogo\n", {}},
        {"cut after the header", "discup first pictures 1\n", {}},
        {"unknown and malformed names left out",
         "discup first pictures 1\nscene Menu\nlogo\nno-such-picture\nflag-999\n\nflag-07\npanel\x01\npanel\n",
         {"logo", "panel"}},
        {"too large", "discup first pictures 1\nscene Menu\n" + std::string(20000, 'x') + "\nlogo\n", {}},
    };
    for (const Case& c : cases) {
        dir.write("f", c.text);
        EXPECT_EQ(readFirstPictures(dir.file("f"), "Menu"), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace discup
