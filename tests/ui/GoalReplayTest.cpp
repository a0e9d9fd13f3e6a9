#include <nlohmann/json.hpp>

#include "tests/support/MatchWorld.h"
#include "ui/GoalReplay.h"
#include "ui/PauseManager.h"

namespace discup::test {
namespace {

class Replay : public MatchWorld {
protected:
    GoalReplay& replay() { return *scene().findWithTag("GameController")->getComponent<GoalReplay>(); }
    void click(const std::string& name) {
        const glm::vec2 at = screenOf(position(name));
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, true, at); });
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, false, at); });
    }
    // A match in which the ball is knocked into side 1's goal 1.5 s in, until its banner is in.
    void scoreAGoal() {
        loadMatch();
        runFor(1.5);
        object("Ball").transform().setPosition({-9.0f, -4.0f, -0.5f});  // past side 1's discs
        runFor(0.5);
        object("Ball").getComponent<Rigidbody>()->addForce({-5.0f, 1.2f, 0.0f}, ForceMode::Impulse);
        EXPECT_TRUE(runUntil([] { return liveMatch().goalHappened; }, 4.0)) << "the fixture scores";
        runFor(0.4);
    }
    // A match in which the ball is knocked into side 1's goal 1.5 s in; with `watch` the replay is
    // tapped on the goal banner and watched to its end. Returns the state dump 9 s of game time in.
    nlohmann::json goalMatch(bool watch) {
        engine = std::make_unique<Engine>();  // time from zero, as in a run of its own
        Random::seed(21);
        store->deleteAll();
        Prefs::setInt("HintsShown", 1);
        StateDump::clearProviders();
        StateDump::addProvider(MatchRecord::dumpState);
        scoreAGoal();
        // The same tap on the button in both matches; without a replay it goes unheard.
        if (!watch) replay().setEnabled(false);
        click("ReplayBtn");
        if (watch) {
            EXPECT_TRUE(replay().playing());
            const float clock = Time::timeSinceLevelLoad();
            const glm::vec3 inGoal = position("Ball");
            frames(1);
            EXPECT_FALSE(object("GoalBanner-Face").getComponent<MeshRenderer>()->enabled()) << "banner out of the way";
            bool shownElsewhere = false;
            EXPECT_TRUE(runUntil(
                [&] {
                    shownElsewhere = shownElsewhere || position("Ball") != inGoal;
                    return !replay().playing();
                },
                20.0));
            EXPECT_TRUE(shownElsewhere) << "the ball is shown on its way";
            EXPECT_EQ(Time::timeSinceLevelLoad(), clock);
            EXPECT_TRUE(object("GoalBanner-Face").getComponent<MeshRenderer>()->enabled());
            EXPECT_EQ(Time::timeScale(), 1.0f);
        }
        while (Time::timeSinceLevelLoad() < 9.0f) frames(1);
        return StateDump::capture();
    }
};

TEST_F(Replay, WatchingTheGoalAgainChangesNothingOfTheMatch) {
    const nlohmann::json without = goalMatch(false);
    const nlohmann::json with = goalMatch(true);
    EXPECT_EQ(with["state"]["opponentGoals"], 1);
    EXPECT_EQ(with.dump(1), without.dump(1));
}

TEST_F(Replay, AReplayThatEndsBehindThePausePageLeavesTheMatchPausedUntilResumed) {
    Prefs::setInt("HintsShown", 1);
    scoreAGoal();
    click("ReplayBtn");
    ASSERT_TRUE(replay().playing());
    frames(1, 1.0 / 60.0, [] { InputState::get().key(Key::P, true); });
    frames(1, 1.0 / 60.0, [] { InputState::get().key(Key::P, false); });
    PauseManager& pause = *object("PauseController").getComponent<PauseManager>();
    ASSERT_TRUE(pause.isPaused);
    EXPECT_TRUE(runUntil([&] { return !replay().playing(); }, 20.0));
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the pause page still holds the match";
    click("ResumeBtn");
    EXPECT_FALSE(pause.isPaused);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Replay, KeepsTheLastSixSecondsInFixedMemory) {
    Prefs::setInt("HintsShown", 1);
    loadMatch();
    EXPECT_EQ(replay().keptTime(), 0.0f);
    runFor(20.0);
    EXPECT_FLOAT_EQ(replay().keptTime(), GoalReplay::keptSeconds);
    EXPECT_FALSE(replay().play()) << "no replay without a goal";
}

}  // namespace
}  // namespace discup::test
