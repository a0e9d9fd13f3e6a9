#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "platform/store/Prefs.h"
#include "tests/support/RunProgram.h"

namespace discup::test {
namespace {

// The real program plays a whole shoot-out headless, chosen as the menus choose it ("IsPenalty" 1
// in the store). Side 1 flicks its disc at the goal whenever it may (a flick out of turn does
// nothing; in side 2's kicks it drags side 1's keeper a little); the computer kicks and keeps goal
// on its own. After the tenth result the match ends and the board agrees with the rows.
TEST(PenaltyEndToEnd, TenKicksThenTheEndWithTheLightsShowingTheResults) {
    TempDir dir("e2e-penalty");
    PrefsStore(dir.file("p.sqlite3")).setInt("IsPenalty", 1);
    std::ostringstream script;
    script << "# PlayerUnit-1 kicks from (0, -1) at the ball on (5, -1): pulled back about 2.6\n";
    for (int i = 0; i < 180; ++i) script << 4.0 + 0.8 * i << " flick PlayerUnit-1 -2.6 0.1 0.25\n";
    dir.write("kicks.txt", script.str());

    auto r = runProgram(
        {"--headless", "--scene", "PenaltyWorld", "--run-seconds", "150", "--prefs", dir.file("p.sqlite3"), "--seed",
         "3", "--script", dir.file("kicks.txt"), "--dump-state", dir.file("d.json"), "--log", dir.file("log.txt")},
        dir.file("err.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const std::string& log = r.errors;
    auto count = [&log](const std::string& line) {
        int n = 0;
        for (std::size_t at = log.find(line + "\n"); at != std::string::npos; at = log.find(line + "\n", at + 1)) ++n;
        return n;
    };
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(count("[info] Penalty Round: " + std::to_string(k)), 1) << k;
    EXPECT_EQ(count("[info] Penalty Round: 12"), 0);
    EXPECT_EQ(count("[info] GAME IS FINISHED."), 1);
    EXPECT_LT(log.find("[info] Penalty Round: 11"), log.find("[info] GAME IS FINISHED."));
    EXPECT_GE(count("[info] Opponent-Player-1 shot the ball with a power of 38"), 1) << "the computer kicks";
    EXPECT_EQ(unexpectedErrors(log), "") << log;

    const auto dump = readJson(dir.file("d.json"));
    ASSERT_FALSE(dump.is_discarded());
    const auto& state = dump["state"];
    EXPECT_EQ(state["penaltyRound"], 11);
    EXPECT_EQ(state["gameIsFinished"], true);
    EXPECT_EQ(state["isPenaltyKick"], true);
    ASSERT_EQ(state["p1ResultArray"].size(), 5u);
    ASSERT_EQ(state["p2ResultArray"].size(), 5u);
    int goals[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        const auto& results = state[side == 0 ? "p1ResultArray" : "p2ResultArray"];
        const auto& lights = state[side == 0 ? "player1Lights" : "player2Lights"];
        ASSERT_EQ(lights.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            const int result = results[i];
            EXPECT_EQ(lights[i].get<int>(), result == 1 ? 1 : 2) << "side " << side + 1 << " kick " << i + 1;
            goals[side] += result;
        }
    }
    EXPECT_EQ(state["playerGoals"], goals[0]);
    EXPECT_EQ(state["opponentGoals"], goals[1]);
    EXPECT_EQ(dumpedObject(dump, "PlayerGoalsText")["text"], std::to_string(goals[0]));
    EXPECT_EQ(dumpedObject(dump, "OpponentGoalsText")["text"], std::to_string(goals[1]));
    EXPECT_EQ(dumpedObject(dump, "GameStatusPlane")["active"], true);
    EXPECT_EQ(dumpedObject(dump, "BtnExtraTime")["active"], false);
}

}  // namespace
}  // namespace discup::test
