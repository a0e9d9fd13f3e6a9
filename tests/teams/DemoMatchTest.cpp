#include "scenes/SceneRegistry.h"
#include "teams/DemoMatch.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {
namespace {

class Demo : public MatchWorld {
protected:
    void SetUp() override {
        MatchWorld::SetUp();
        registerGameScenes();
    }
    void TearDown() override {
        DemoMatch::end();
        MatchWorld::TearDown();
    }
    std::string sceneName() { return scene().name(); }
};

TEST_F(Demo, StartsAfterThirtyIdleSecondsOnTheMainMenuAndEndsAtTheFirstTap) {
    Prefs::setInt("PlayerMoney", 7);
    SceneManager::loadNow("Menu");
    runFor(20.0);
    frames(1, 1.0 / 60.0, [] { InputState::get().key(Key::Space, true); });  // input restarts the wait
    runFor(20.0);
    EXPECT_EQ(sceneName(), "Menu");
    runFor(10.5);
    ASSERT_EQ(sceneName(), "GameWorld");
    EXPECT_TRUE(CpuLevels::side1.has_value()) << "the computer plays side 1 too";
    EXPECT_NE(Prefs::store(), store.get()) << "the demo plays on a store of its own";

    runFor(8.0);
    EXPECT_GT(GGM::playerShoots + GGM::playerPasses, 0) << "side 1 flicked by itself";
    EXPECT_GT(GGM::opponentShoots + GGM::opponentPasses, 0);

    frames(1, 1.0 / 60.0, [] { InputState::get().mouseButton(0, true, {100.0f, 100.0f}); });
    frames(2);
    EXPECT_EQ(sceneName(), "Menu");
    EXPECT_FALSE(CpuLevels::side1.has_value());
    EXPECT_EQ(Prefs::store(), store.get());
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 7);
    EXPECT_FALSE(Prefs::hasKey("PlayerWins"));
}

}  // namespace
}  // namespace discup::test
