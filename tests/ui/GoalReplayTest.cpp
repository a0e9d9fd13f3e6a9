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
        // The same tap in both matches; without a replay it is called off before it starts.
        click("ReplayBtn");
        if (!watch) replay().stop();
        if (watch) {
            EXPECT_TRUE(replay().playing());
            const float clock = Time::timeSinceLevelLoad();
            const glm::vec3 inGoal = position("Ball");
            frames(1);
            EXPECT_FALSE(object("GoalBanner-Face").getComponent<MeshRenderer>()->enabled()) << "banner out of the way";
            EXPECT_TRUE(scene().find("ReplayCue")) << "the replay says what it is";
            bool shownElsewhere = false;
            EXPECT_TRUE(runUntil(
                [&] {
                    shownElsewhere = shownElsewhere || position("Ball") != inGoal;
                    return !replay().playing();
                },
                20.0));
            EXPECT_TRUE(shownElsewhere) << "the ball is shown on its way";
            EXPECT_FALSE(scene().find("ReplayCue"));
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

// Recorded goals, each from a flick into the ball in front of a goal (side 1's against the
// computer, side 2's in a two-player match after side 1's pass), some with discs drifting slowly
// all along: the replay starts within 0.5 s before the scoring flick, not at the start of the drift.
TEST_F(Replay, StartsJustBeforeTheFlickThatScored) {
    const struct {
        const char* what;
        int mode;        // 0: side 1 scores against the computer; 1: side 2 scores after side 1's pass
        float drift;     // speed of the drifting discs, world units per second
        double earlier;  // seconds in of a first flick that does not score; < 0 for none
        double scoring;  // seconds in of the scoring flick
    } cases[] = {
        {"a still pitch", 0, 0.0f, -1.0, 2.0},
        {"drift from the start", 0, 0.3f, -1.0, 4.0},
        {"drift for longer than is kept", 0, 0.45f, -1.0, 8.0},
        {"a pass before the goal", 1, 0.0f, 2.0, 4.0},
        {"a pass and drift", 1, 0.3f, 2.0, 5.0},
    };
    for (const auto& c : cases) {
        store->deleteAll();
        Prefs::setInt("HintsShown", 1);
        Prefs::setInt("GameMode", c.mode);
        loadMatch();
        runFor(1.2);  // the line-ups have walked to their places
        const std::string scorer = c.mode == 1 ? "Player2Unit-1" : "PlayerUnit-1";
        const float towards = c.mode == 1 ? -1.0f : 1.0f;  // the attacked goal's side
        clearPitchBut(scorer);
        const char* drifting[] = {"PlayerUnit-3", "PlayerUnit-4"};
        const glm::vec3 spots[] = {{0.0f, 5.0f, -0.5f}, {-3.0f, -7.0f, -0.5f}, {3.0f, -7.0f, -0.5f}};
        for (int i = 0; i < 3; ++i) {
            GameObject& d = object("PlayerUnit-" + std::to_string(i + 2));
            d.setActive(true);
            d.transform().setPosition(spots[i]);
        }
        object(scorer).transform().setPosition({towards * 10.0f, -1.0f, -0.5f});
        object("Ball").transform().setPosition({towards * 12.0f, -1.0f, -0.5f});
        auto drift = [&] {
            for (const char* d : drifting)
                object(d).getComponent<Rigidbody>()->setVelocity({c.drift, c.drift * 0.2f, 0.0f});
        };
        auto runDrifting = [&](double until) {
            while (Time::timeSinceLevelLoad() < until && !liveMatch().goalHappened) frames(1, 1.0 / 60.0, drift);
        };
        if (c.earlier >= 0.0) {
            runDrifting(c.earlier);
            flick("PlayerUnit-2", {1.0f, 0.0f});  // a soft pass, far from the ball
        }
        runDrifting(c.scoring);
        flick(scorer, {-towards * 1.5f, 0.0f});
        const float flickedAt = Time::timeSinceLevelLoad();
        runDrifting(flickedAt + 4.0);
        ASSERT_TRUE(liveMatch().goalHappened) << c.what << ": the fixture scores";
        const float goalAt = Time::timeSinceLevelLoad();
        runFor(0.3);
        click("ReplayBtn");
        frames(1);
        ASSERT_TRUE(replay().playing()) << c.what;
        const float before = goalAt - flickedAt;
        EXPECT_GE(replay().replayedSeconds(), before - 1.0f / GoalReplay::samplesPerSecond) << c.what;
        EXPECT_LE(replay().replayedSeconds(), before + 0.5f) << c.what;
        replay().stop();
    }
}

// A tap anywhere skips the replay; the pause button pauses it instead, and the Replay button
// stands still while the banner slides.
TEST_F(Replay, ATapSkipsItAndTheButtonStandsStill) {
    Prefs::setInt("HintsShown", 1);
    scoreAGoal();
    const glm::vec3 at = position("ReplayBtn");
    runFor(0.5);
    EXPECT_EQ(position("ReplayBtn"), at) << "the banner slid on, the button stayed";
    click("ReplayBtn");
    ASSERT_TRUE(replay().playing());
    runFor(0.5);
    click("PauseBtn");
    PauseManager& pause = *object("PauseController").getComponent<PauseManager>();
    EXPECT_TRUE(pause.isPaused);
    EXPECT_TRUE(replay().playing()) << "the pause button pauses, it does not skip";
    click("ResumeBtn");
    ASSERT_FALSE(pause.isPaused);
    ASSERT_TRUE(replay().playing());
    frames(1, 1.0 / 60.0, [] { InputState::get().mouseButton(0, true, {40.0f, 300.0f}); });
    frames(1, 1.0 / 60.0, [] { InputState::get().mouseButton(0, false, {40.0f, 300.0f}); });
    EXPECT_FALSE(replay().playing()) << "a tap on the pitch skips the rest";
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
