/*
 * Plays shoot-outs kick by kick and checks the bookkeeping around them: the round counter, the
 * result rows, the lights, the live goal trigger and the discs' change of places. A goal is
 * reported through managePostGoal, while managePostShoot watches for 2 s and then books a miss.
 * Some tests go through real flicks; others start these routines directly to place a result in an
 * exact frame. Odd rounds belong to side 1 and even rounds to side 2, and the match is over after
 * ten kicks.
 */
#include <nlohmann/json.hpp>

#include "platform/core/StateDump.h"
#include "tests/support/PenaltyWorld.h"

namespace discup::test {
namespace {

using PenaltyRounds = PenaltyWorld;

// Light states as the tests read them: 0 for a kick not taken, 1 for a goal, 2 for a miss. The
// result rows use 0 for a miss, so one missed kick reads 2 on the lights and 0 in its row.
const std::vector<int> kNotTaken{0, 0, 0, 0, 0};

TEST_F(PenaltyRounds, EveryThemeStartsWithDarkLightsOneDiscASideAndSideOnesTriggerLive) {
    for (const PenaltyTheme& theme : penaltyThemes()) {
        SCOPED_TRACE(theme.scene);
        // Cleared per theme so that the round 1 line found below comes from this load. The counter
        // and side 1's row get leftover values first, to show that loading resets them.
        log.clear();
        liveMatch().penaltyRound = 7;
        liveMatch().p1ResultArray = {1, 0, 1};
        loadPenalty(theme.scene);
        EXPECT_TRUE(liveMatch().isPenaltyKick);
        EXPECT_EQ(liveMatch().penaltyRound, 1);
        EXPECT_TRUE(liveMatch().p1ResultArray.empty());
        EXPECT_TRUE(logged("[info] Penalty Round: 1"));
        EXPECT_EQ(lightStates("P1Light-"), kNotTaken);
        EXPECT_EQ(lightStates("P2Light-"), kNotTaken);
        // Both triggers stand in the same place, so what changes with the kicker is which one is
        // live: opponentGoalTrigger for side 1, playerGoalTrigger for side 2.
        EXPECT_TRUE(live("opponentGoalTrigger"));
        EXPECT_FALSE(live("playerGoalTrigger"));

        EXPECT_EQ(scene().findAllWithTag("Player").size(), 1u);
        EXPECT_EQ(scene().findAllWithTag("Opponent").size(), 1u);
        EXPECT_TRUE(scene().findAllWithTag("Player_2").empty()) << "one player against the computer";
        for (const char* disc : {"PlayerUnit-1", "Opponent-Player-1", "Player2Unit-1"})
            EXPECT_NE(object(disc).getComponent<GoalKeeperController>(), nullptr) << disc;
        EXPECT_NEAR(glm::distance(position("PlayerUnit-1"), glm::vec3(0.0f, -1.0f, -0.5f)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(position("Opponent-Player-1"), glm::vec3(13.0f, -1.0f, -0.5f)), 0.0f, 1e-4f);
        EXPECT_EQ(position("Ball"), glm::vec3(5.0f, -1.0f, -0.5f));
        // Both triggers fill the goal at positive x.
        EXPECT_EQ(position("playerGoalTrigger"), position("opponentGoalTrigger"));
        EXPECT_GT(position("playerGoalTrigger").x, 15.3f);
        EXPECT_FALSE(object("P1TimeBar").activeSelf());
        EXPECT_EQ(text("TimeText"), "90 : 00");
    }
}

TEST_F(PenaltyRounds, ASideOneGoalThenASideTwoMissFillTheBoardAndSwapTheSpots) {
    loadPenalty();
    runFor(1.5);  // the opening walk (collider off) is over
    // Pulling towards -x sends the disc towards +x, where the ball lies at x = 5.
    flick("PlayerUnit-1", {-2.5f, 0.0f});
    ASSERT_FALSE(liveMatch().humanMayFlick) << "the flick was taken";
    frames(5);
    // The ball is put into the goal by hand, so the result does not hang on how the disc strikes
    // it.
    ballInto("opponentGoalTrigger");
    frames(2);
    EXPECT_TRUE(liveMatch().goalHappened);
    EXPECT_EQ(liveMatch().playerGoals, 1);
    frames(2);
    ASSERT_NE(scene().find("GoalBanner"), nullptr);
    EXPECT_EQ(scene().find("ReplayBtn"), nullptr) << "a shoot-out has no replay to offer";

    ASSERT_TRUE(runUntil([] { return liveMatch().penaltyRound == 2; }, 2.5)) << "the result comes after the banner";
    EXPECT_EQ(liveMatch().p1ResultArray, std::vector<int>{1});
    EXPECT_EQ(liveMatch().penaltyRound, 2);
    EXPECT_EQ(lightStates("P1Light-"), (std::vector<int>{1, 0, 0, 0, 0}));
    frames(1);
    EXPECT_TRUE(live("playerGoalTrigger"));
    EXPECT_FALSE(live("opponentGoalTrigger"));
    EXPECT_EQ(position("Ball"), glm::vec3(5.0f, -1.0f, -0.5f));
    runFor(1.1);  // both discs walk to the next kick's spots in 1 s
    EXPECT_NEAR(glm::distance(position("PlayerUnit-1"), glm::vec3(13.0f, -1.0f, -0.5f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(position("Opponent-Player-1"), glm::vec3(0.0f, -1.0f, -0.5f)), 0.0f, 1e-3f);
    ASSERT_TRUE(runUntil([] { return liveMatch().opponentsTurn && !liveMatch().goalHappened; }, 3.0));

    // Side 2 kicks and misses: 2.0 s of watching, then the miss, the swap and the ball back on its spot.
    GlobalGameManager& m = manager();
    // Side 2's miss is started directly, without a flick. The ball is given a speed so that the
    // checks below can show that the miss stops it.
    m.startRoutine(m.managePostShoot(Side::Two));
    object("Ball").getComponent<Rigidbody>()->setVelocity({3.0f, 0.0f, 0.0f});
    // 1.9 s falls short of the 2.0 s watch; the next 0.2 s carries the time past it, to 2.1 s.
    runFor(1.9);
    EXPECT_EQ(liveMatch().penaltyRound, 2) << "still watching";
    runFor(0.2);
    EXPECT_EQ(liveMatch().p2ResultArray, std::vector<int>{0});
    EXPECT_EQ(liveMatch().penaltyRound, 3);
    EXPECT_EQ(lightStates("P2Light-"), (std::vector<int>{2, 0, 0, 0, 0}));
    EXPECT_EQ(lightStates("P1Light-"), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(object("Ball").getComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(object("Ball").getComponent<TrailRenderer>()->enabled());
    EXPECT_EQ(liveMatch().opponentGoals, 0);
    // The turn is handed over within 0.6 s, while the discs may still be walking; the second 0.6 s
    // lets them arrive.
    ASSERT_TRUE(runUntil([] { return liveMatch().playersTurn; }, 0.6));
    EXPECT_TRUE(liveMatch().humanMayFlick);
    runFor(0.6);
    EXPECT_NEAR(glm::distance(position("PlayerUnit-1"), glm::vec3(0.0f, -1.0f, -0.5f)), 0.0f, 1e-3f);
    EXPECT_NEAR(position("Opponent-Player-1").x, 13.0f, 1e-3f) << "back in goal (and shuffling)";
    EXPECT_TRUE(live("opponentGoalTrigger"));
    EXPECT_FALSE(live("playerGoalTrigger"));
}

TEST_F(PenaltyRounds, AGoalAfterTheMissWasCalledRecordsNothingMore) {
    loadPenalty();
    runFor(1.5);                          // the opening walk (collider off) is over
    flick("PlayerUnit-1", {2.0f, 0.0f});  // away from the ball: no goal in the watch time
    ASSERT_TRUE(runUntil([] { return liveMatch().penaltyRound == 2; }, 2.5));
    EXPECT_EQ(liveMatch().p1ResultArray, std::vector<int>{0});

    // The ball arrives in the goal while the move passes, and again as a report for side 1's kick.
    ballInto("playerGoalTrigger");
    frames(2);
    GlobalGameManager& m = manager();
    // Side 1's kick is already booked as a miss, so this late report must leave the rows, the
    // score and the turn alone.
    m.startRoutine(m.managePostGoal(Side::One));
    runFor(5.0);
    EXPECT_EQ(liveMatch().penaltyRound, 2);
    EXPECT_EQ(liveMatch().p1ResultArray, std::vector<int>{0});
    EXPECT_TRUE(liveMatch().p2ResultArray.empty());
    EXPECT_EQ(liveMatch().playerGoals, 0);
    EXPECT_EQ(liveMatch().opponentGoals, 0);
    EXPECT_EQ(scene().find("GoalBanner"), nullptr);
    EXPECT_EQ(lightStates("P1Light-"), (std::vector<int>{2, 0, 0, 0, 0}));
    EXPECT_TRUE(liveMatch().opponentsTurn) << "side 2 still has its kick";
}

TEST_F(PenaltyRounds, AGoalSeenInTheFrameTheWatchEndsIsTheKicksOnlyResult) {
    loadPenalty();
    runFor(1.0);
    GlobalGameManager& m = manager();
    m.startRoutine(m.managePostShoot(Side::One));
    // The watch adds one frame time per frame from the flick's frame on and ends once 2.0 s are
    // reached; the goal comes in the frame in which it sees that.
    int watched = 0;
    // Repeats the float additions of the watch, because rounding may make the count differ from a
    // plain 2.0 × 60.
    for (float t = 0.0f; t < 2.0f; t += 1.0f / 60.0f) ++watched;
    // Stops one frame short, so that the goal routine is started just before the frame in which
    // the watch would call the miss.
    frames(watched - 1);
    m.startRoutine(m.managePostGoal(Side::One));
    frames(1);
    runFor(5.0);
    // Had both routines booked the kick, this row would hold two entries and the counter would
    // stand at 3.
    EXPECT_EQ(liveMatch().p1ResultArray, std::vector<int>{1});
    EXPECT_EQ(liveMatch().penaltyRound, 2);
    EXPECT_EQ(liveMatch().playerGoals, 1);
    EXPECT_EQ(liveMatch().round, 2);
    EXPECT_TRUE(liveMatch().opponentsTurn);
    EXPECT_EQ(countLogged("[info] Penalty Round: 2"), 1);
}

TEST_F(PenaltyRounds, ThreeAllAfterTenKicksIsADrawWithNoSuddenDeathAndNoExtraTime) {
    loadPenalty();
    runFor(1.0);
    // Both sides score three of five. Kicks alternate, so k = 0 covers rounds 1 and 2 and k = 4
    // covers rounds 9 and 10; the tenth result moves the counter to 11.
    const bool side1[] = {true, true, true, false, false};
    const bool side2[] = {true, false, true, false, true};
    for (int k = 0; k < 5; ++k) {
        kick(side1[k]);
        kick(side2[k]);
    }
    EXPECT_EQ(liveMatch().penaltyRound, 11);
    EXPECT_TRUE(logged("[info] Penalty Round: 11"));
    EXPECT_TRUE(liveMatch().gameIsFinished);
    EXPECT_EQ(countLogged("[info] GAME IS FINISHED."), 1);
    EXPECT_EQ(liveMatch().playerGoals, 3);
    EXPECT_EQ(liveMatch().opponentGoals, 3);
    EXPECT_EQ(liveMatch().p1ResultArray, (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(liveMatch().p2ResultArray, (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(lightStates("P1Light-"), (std::vector<int>{1, 1, 1, 2, 2}));
    EXPECT_EQ(lightStates("P2Light-"), (std::vector<int>{1, 2, 1, 2, 1}));
    EXPECT_TRUE(logged("[info] (Single Player) We have a Draw!"));
    EXPECT_TRUE(object("GameStatusPlane").activeSelf());
    EXPECT_FALSE(object("BtnExtraTime").activeSelf()) << "no extra time after a shoot-out";
    EXPECT_EQ(Prefs::getInt("PlayerWins"), 0);

    runFor(10.0);  // nothing more: no eleventh kick, no move handed out
    EXPECT_EQ(liveMatch().penaltyRound, 11);
    EXPECT_EQ(countLogged("[info] GAME IS FINISHED."), 1);
    EXPECT_FALSE(liveMatch().humanMayFlick);
    EXPECT_FALSE(liveMatch().playersTurn);
}

TEST_F(PenaltyRounds, TheStateDumpShowsTheCounterTheRowsAndTheLights) {
    StateDump::addProvider(PenaltyController::dumpState);
    loadPenalty();
    runFor(1.0);
    // Two kicks move the counter from 1 to 3. The rows grow with the kicks taken, while the lights
    // have five places from the start.
    kick(true);
    kick(false);
    const nlohmann::json state = StateDump::capture()["state"];
    EXPECT_EQ(state["penaltyRound"], 3);
    EXPECT_EQ(state["p1ResultArray"], nlohmann::json::array({1}));
    EXPECT_EQ(state["p2ResultArray"], nlohmann::json::array({0}));
    EXPECT_EQ(state["player1Lights"], nlohmann::json::array({1, 0, 0, 0, 0}));
    EXPECT_EQ(state["player2Lights"], nlohmann::json::array({2, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace discup::test
