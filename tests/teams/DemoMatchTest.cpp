/*
 * Lets the menu idle until a demo match starts, watches both sides flick, then ends it with a
 * press. Around the test, the fixture resets the match state and CPU levels, which are static and
 * outlive a scene, and it ends the demo before the levels are cleared.
 */
#include "state/MatchState.h"
#include "teams/CpuLevel.h"
#include "teams/DemoMatch.h"
#include "tests/screens/ScreenFixture.h"

namespace discup::test {
namespace {

class Demo : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        MatchState::resetSharedState();
        CpuLevels::reset();
    }
    void TearDown() override {
        DemoMatch::end();
        CpuLevels::reset();
        ScreenTest::TearDown();
    }
};

TEST_F(Demo, StartsAfterThirtyIdleSecondsOnTheMainMenuAndEndsAtTheFirstTap) {
    Prefs::setInt("PlayerMoney", 7);
    open("Menu");
    runFor(20.0);
    key(Key::Space);  // input restarts the wait
    runFor(20.0);
    EXPECT_EQ(sceneName(), "Menu");
    // 20 s after the key plus 10.5 s makes 30.5 s idle. A wait that ignored the key would have run
    // out at 30 s, before the check above at 40 s.
    runFor(10.5);
    ASSERT_EQ(sceneName(), "GameWorld");
    EXPECT_TRUE(CpuLevels::side1.has_value()) << "the computer plays side 1 too";
    EXPECT_NE(Prefs::store(), store.get()) << "the demo plays on a store of its own";

    runFor(8.0);
    EXPECT_GT(MatchState::playerShoots + MatchState::playerPasses, 0) << "side 1 flicked by itself";
    EXPECT_GT(MatchState::opponentShoots + MatchState::opponentPasses, 0);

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
