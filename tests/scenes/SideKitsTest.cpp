#include <cmath>
#include <set>

#include "content/Colors.h"
#include "content/Textures.h"
#include "platform/store/Prefs.h"
#include "scenes/MatchScene.h"
#include "teams/DiscFace.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {
namespace {

// Lightness of a rim picture sampled around the middle of its band: mean and spread.
struct BandLightness {
    float mean = 0.0f, spread = 0.0f;
};
BandLightness bandLightness(const std::string& texture) {
    const content::Image image = content::makeTexture(texture);
    constexpr int samples = 360;
    float sum = 0.0f, low = 1.0f, high = 0.0f;
    for (int i = 0; i < samples; ++i) {
        const float a = static_cast<float>(i) / samples * 6.2831853f;
        const int x = static_cast<int>(64.0f + 57.0f * std::cos(a)), y = static_cast<int>(64.0f + 57.0f * std::sin(a));
        const std::uint8_t* p = &image.rgba[static_cast<std::size_t>(y * image.width + x) * 4];
        const float l = content::luminance(glm::vec3(p[0], p[1], p[2]) / 255.0f);
        sum += l, low = std::min(low, l), high = std::max(high, l);
    }
    return {sum / samples, high - low};
}

class SideKits : public MatchWorld {
protected:
    // The rim texture every disc of the tagged side wears; fails when they differ or one lacks it.
    std::string rimOf(const char* tag) {
        std::set<std::string> rims;
        for (GameObject* d : scene().findAllWithTag(tag)) {
            GameObject* rim = scene().findIncludingInactive(d->name() + "-Rim");
            EXPECT_NE(rim, nullptr) << d->name();
            if (rim) rims.insert(rim->getComponent<MeshRenderer>()->material.mainTexture);
        }
        EXPECT_EQ(rims.size(), 1u) << tag;
        return rims.empty() ? "" : *rims.begin();
    }
};

// Every pair of teams, a team against itself included, in every theme and both modes: the two
// sides' rims differ in lightness and only side 2's is patterned; the flags stay the stored ones.
TEST_F(SideKits, TheTwoSidesAlwaysWearRimsThatPartWithoutColour) {
    const int teams = TeamsManager::teams;
    for (const MatchTheme& theme : matchThemes())
        for (int mode : {0, 1})
            for (int a = 0; a < teams; ++a)
                for (int b : {a, (a + 1) % teams, (a + teams / 2) % teams}) {
                    Prefs::setInt("GameMode", mode);
                    Prefs::setInt("PlayerFlag", a);
                    Prefs::setInt(mode == 1 ? "Player2Flag" : "OpponentFlag", b);
                    loadMatch(theme.scene);
                    const char* side2 = mode == 1 ? "Player_2" : "Opponent";
                    const std::string rim1 = rimOf("Player"), rim2 = rimOf(side2);
                    const std::string what = std::string(theme.scene) + " mode " + std::to_string(mode) + " teams " +
                                             std::to_string(a) + "/" + std::to_string(b);
                    ASSERT_NE(rim1, rim2) << what;
                    const BandLightness l1 = bandLightness(rim1), l2 = bandLightness(rim2);
                    EXPECT_GT(l1.mean - l2.mean, 0.45f) << what;
                    EXPECT_LT(l1.spread, 0.05f) << what << ": side 1's rim is solid";
                    EXPECT_GT(l2.spread, 0.3f) << what << ": side 2's rim carries dashes";
                    EXPECT_EQ(discFace(*scene().findAllWithTag("Player").front())->material.mainTexture,
                              "flag-" + std::to_string(a))
                        << what;
                    EXPECT_EQ(discFace(*scene().findAllWithTag(side2).front())->material.mainTexture,
                              "flag-" + std::to_string(b))
                        << what;
                    if (testing::Test::HasFailure()) return;
                }
}

}  // namespace
}  // namespace discup::test
