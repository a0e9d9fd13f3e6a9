/*
 * Starts the game as a separate process with a scripted flick, lets it run for a fixed time, then
 * judges it by its exit code, its log and the JSON state it wrote on the way out. The log shows
 * what happened during the run, the dump only how things stood at the end. Formation positions are
 * worked out in the test's own process and compared with those in the dump, so both must come from
 * the same formation code.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "teams/FormationManager.h"
#include "tests/support/RunProgram.h"

namespace discup::test {
namespace {

// The real program plays GameWorld headless: one scripted flick of side 1 drives the ball into the
// far goal; after the goal sequence side 2 has the move and side 1 stands in its formation again.
TEST(MatchEndToEnd, ScriptedFlickScoresAndPlayRestartsWithSideTwo) {
    // Script, preferences, log and dump all live in this folder, so no stored settings from
    // another run can change the match.
    TempDir dir("e2e-match");
    dir.write("flick.txt",
              "# PlayerUnit-4 stands at (-4.5, 1.25); pulled back about 3, near full strength\n"
              "2 flick PlayerUnit-4 -2.33 1.86\n");
    // The dump is taken before the computer's flick, 1 s after its turn starts (about 9.3 s).
    auto r = runProgram({"--headless", "--scene", "GameWorld", "--run-seconds", "9.2", "--prefs", dir.file("p.sqlite3"),
                         "--seed", "1", "--script", dir.file("flick.txt"), "--dump-state", dir.file("d.json")},
                        dir.file("err.txt"));
    // A failed run may leave no dump, so the test stops here and prints the log.
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("[info] P1 shoot time: 24 // P2 shoot time: 24"), std::string::npos);
    // The text ends at the decimal point, so any power from 39 up to, but not including, 40
    // matches.
    EXPECT_NE(r.errors.find("[info] shoot power: 39."), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("[info] [LEFT] Shoot to goal happened!"), std::string::npos);
    EXPECT_EQ(unexpectedErrors(r.errors), "") << r.errors;

    const auto dump = readJson(dir.file("d.json"));
    // A discarded value means that the text did not parse, and indexing into it would make no
    // sense.
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"], "GameWorld");
    const auto& state = dump["state"];
    EXPECT_EQ(state["playerGoals"], 1);
    EXPECT_EQ(state["opponentGoals"], 0);
    EXPECT_EQ(state["playerShoots"], 1);
    EXPECT_EQ(state["playerShootToGate"], 1);
    EXPECT_EQ(state["round"], 2);
    EXPECT_EQ(state["opponentsTurn"], true);
    EXPECT_EQ(state["playersTurn"], false);
    // The flag is down again, so the goal sequence has finished and the positions below are those
    // of the restart.
    EXPECT_EQ(state["goalHappened"], false);
    EXPECT_EQ(dumpedObject(dump, "PlayerGoalsText")["text"], "1");
    EXPECT_EQ(dumpedObject(dump, "OpponentGoalsText")["text"], "0");
    // 2:51 is nine whole seconds short of three minutes, in line with a run of 9.2 seconds.
    EXPECT_EQ(dumpedObject(dump, "TimeText")["text"], "02 : 51");
    // An object that is not in the dump compares equal to null.
    EXPECT_EQ(dumpedObject(dump, "GoalBanner"), nullptr) << "the banner copy is gone";

    // The size is settled first because the loop indexes five entries. Names count from 1,
    // formation places from 0.
    ASSERT_EQ(state["playerTeam"].size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const std::string name = state["playerTeam"][static_cast<std::size_t>(i)];
        EXPECT_EQ(name, "PlayerUnit-" + std::to_string(i + 1));
        const auto at = dumpedObject(dump, name)["position"];
        const glm::vec3 want = FormationManager::getPositionInFormation(0, i);
        EXPECT_NEAR(at[0].get<float>(), want.x, 1e-3f) << name;
        EXPECT_NEAR(at[1].get<float>(), want.y, 1e-3f) << name;
        EXPECT_NEAR(at[2].get<float>(), want.z, 1e-3f) << name;
    }
    const auto ball = dumpedObject(dump, "Ball")["position"];
    // The ball is back on the centre line, though the goal took it to the far end.
    EXPECT_NEAR(ball[0].get<float>(), 0.0f, 1e-3f);
    EXPECT_NEAR(ball[1].get<float>(), -0.81f, 1e-3f);
}

}  // namespace
}  // namespace discup::test
