// The two sides' discs stay apart for colour-blind players, measured on what the window draws:
// each theme's kick-off at a desktop and a phone shape, the rims' pixels taken through the
// simulations of protanopia, deuteranopia and tritanopia of Machado, Oliveira and Fernandes
// (2009, severity 1), and the two sides' mean relative luminance compared as a contrast ratio.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"
#include "scenes/MatchScene.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/PngPixels.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestWorld.h"

namespace discup::test {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;
struct Vision {
    const char* name;
    Matrix m;  // applied to linear RGB
};
constexpr Vision kVisions[] = {
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia",
     {{{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}}},
};

float linear(unsigned char c) {
    const float v = static_cast<float>(c) / 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

// Relative luminance of an sRGB pixel as `vision` sees it.
float luminanceSeen(const unsigned char* px, const Matrix& m) {
    const float rgb[3] = {linear(px[0]), linear(px[1]), linear(px[2])};
    float seen[3];
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0f, 1.0f);
    return 0.2126f * seen[0] + 0.7152f * seen[1] + 0.0722f * seen[2];
}

// A disc on the screen: its centre (pixels, origin top left) and radius in pixels.
struct DiscOnScreen {
    float x, y, radius;
};

class SideRimsOnScreen : public TestWorld {
protected:
    // Where the tagged side's discs stand at kick-off in `scene` at a screen of width x height.
    std::vector<DiscOnScreen> discsOf(const std::string& scene, int width, int height, const char* tag) {
        Screen::setSize(width, height);
        SceneManager::loadNow(scene);
        runFor(2.0);  // the line-ups walk in
        std::vector<DiscOnScreen> out;
        for (GameObject* d : this->scene().findAllWithTag(tag)) {
            const glm::vec3 c = d->transform().position();
            const glm::vec3 at = Camera::main()->worldToScreenPoint(c);
            const glm::vec3 edge = Camera::main()->worldToScreenPoint(c + glm::vec3(PitchPhysics::discRadius, 0, 0));
            out.push_back({at.x, static_cast<float>(height) - at.y, edge.x - at.x});
        }
        Screen::setSize(1280, 720);
        return out;
    }
};

// At the 4:3 tablet shape (the smallest discs) and a phone's, one test each so that their window
// runs go side by side. The rims' band lies between 0.81 and 0.97 of a disc's radius; the pixels
// between 0.84 and 0.93 are the band's own, clear of its outline.
struct ScreenShape {
    const char* name;
    int width, height;
};

class SideRimsOnScreenShape : public SideRimsOnScreen, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(SideRimsOnScreenShape, TheTwoSidesRimsDifferInLuminanceByThreeToOneForColourBlindPlayers) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    registerGameScenes();
    const ScreenShape& shape = GetParam();
    for (const MatchTheme& theme : matchThemes()) {
        const std::string where = std::string(theme.scene) + " at " + shape.name;
        TempDir dir("e2e-rims");
        {
            PrefsStore prefs(dir.file("p.sqlite3"));
            for (auto [key, value] : kConsentAnswered) prefs.setInt(key, value);
            prefs.setInt("HintsShown", 1);
        }
        for (auto [key, value] : kConsentAnswered) Prefs::setInt(key, value);
        Prefs::setInt("HintsShown", 1);
        const std::vector<DiscOnScreen> sides[2] = {discsOf(theme.scene, shape.width, shape.height, "Player"),
                                                    discsOf(theme.scene, shape.width, shape.height, "Opponent")};
        ASSERT_FALSE(sides[0].empty() || sides[1].empty()) << where;
        const std::string shot = dir.file("shot.png");
        const ProgramResult r = runUnderXvfb({"--scene", theme.scene, "--window", shape.name, "--run-seconds", "2.6",
                                              "--screenshot-at", "2.5", shot, "--prefs", dir.file("p.sqlite3")},
                                             dir.file("err.txt"), "", "", shape.name);
        ASSERT_EQ(r.exitCode, 0) << where << ": " << r.errors;
        const RgbImage picture = readRgbImage(shot);
        ASSERT_FALSE(picture.empty()) << where;
        ASSERT_EQ(picture.width, shape.width) << where;
        const int width = picture.width, height = picture.height;
        for (const Vision& vision : kVisions) {
            float mean[2];
            for (int s = 0; s < 2; ++s) {
                double sum = 0.0;
                int count = 0;
                for (const DiscOnScreen& d : sides[s])
                    for (int y = static_cast<int>(d.y - d.radius); y <= static_cast<int>(d.y + d.radius); ++y)
                        for (int x = static_cast<int>(d.x - d.radius); x <= static_cast<int>(d.x + d.radius); ++x) {
                            const float r = std::hypot(x + 0.5f - d.x, y + 0.5f - d.y) / d.radius;
                            if (r < 0.84f || r > 0.93f || x < 0 || y < 0 || x >= width || y >= height) continue;
                            sum += luminanceSeen(picture.pixel(x, y), vision.m);
                            ++count;
                        }
                ASSERT_GT(count, 0) << where;
                mean[s] = static_cast<float>(sum / count);
            }
            const float ratio = (std::max(mean[0], mean[1]) + 0.05f) / (std::min(mean[0], mean[1]) + 0.05f);
            EXPECT_GE(ratio, 3.0f) << where << ", " << vision.name << ": side 1's rims " << mean[0] << ", side 2's "
                                   << mean[1];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TabletAndPhone, SideRimsOnScreenShape,
                         ::testing::Values(ScreenShape{"1024x768", 1024, 768}, ScreenShape{"2340x1080", 2340, 1080}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             return info.param.width * 3 == info.param.height * 4 ? std::string("Tablet")
                                                                                  : std::string("Phone");
                         });

}  // namespace
}  // namespace discup::test
