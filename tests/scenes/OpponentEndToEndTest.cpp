#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "platform/store/Prefs.h"
#include "tests/support/RunProgram.h"

namespace discup::test {
namespace {

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// GameWorld against the computer with nobody at side 1: every side-1 turn runs out its 24 s clock,
// the computer flicks 1 s into each of its turns, and the match ends by the clock after 180 s. The
// store holds coins and wins from earlier matches; they change only by the logged result.
TEST(OpponentEndToEnd, UnattendedMatchAgainstTheComputerEndsByTheClock) {
    TempDir dir("e2e-opponent");
    {
        PrefsStore store(dir.file("p.sqlite3"));
        store.setInt("PlayerMoney", 250);
        store.setInt("PlayerWins", 3);
        store.setInt("PlayerFormation", 4);  // with this line-up and seed the computer scores no goal
    }
    auto r = runProgram({"--headless", "--scene", "GameWorld", "--run-seconds", "185", "--prefs", dir.file("p.sqlite3"),
                         "--seed", "5", "--dump-state", dir.file("d.json")},
                        dir.file("err.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(count(r.errors, "[info] GAME IS FINISHED."), 1);
    EXPECT_EQ(unexpectedErrors(r.errors), "") << r.errors;
    const auto dump = readJson(dir.file("d.json"));
    ASSERT_FALSE(dump.is_discarded());
    const auto& state = dump["state"];
    EXPECT_TRUE(state["gameIsFinished"].get<bool>());
    EXPECT_EQ(dumpedObject(dump, "TimeText")["text"], "00 : 00");
    EXPECT_TRUE(dumpedObject(dump, "GameStatusPlane")["active"].get<bool>());

    // Without goals the turns follow the clocks: side 1's turn k ends at 24 + 26.6 k s, the
    // computer flicks 1 s later and hands the move back after 1.1 + 0.5 s more.
    ASSERT_EQ(state["playerGoals"].get<int>() + state["opponentGoals"].get<int>(), 0) << "this seed has no goal";
    int turns = 0;
    for (double flick = 25.0; flick < 180.0; flick += 26.6) ++turns;
    const int flicks = count(r.errors, " shot the ball with a power of ");
    EXPECT_EQ(flicks, turns);
    EXPECT_EQ(state["opponentShoots"].get<int>() + state["opponentPasses"].get<int>(), turns);
    EXPECT_EQ(count(r.errors, "[info] distanceCoef: "), turns);

    int money = 250, wins = 3;
    if (r.errors.find("[info] Player 1 is the winner!!") != std::string::npos) {
        money += 100;
        wins += 1;
    } else {
        EXPECT_NE(r.errors.find("[info] (Single Player) We have a Draw!"), std::string::npos);
    }
    PrefsStore after(dir.file("p.sqlite3"));
    EXPECT_EQ(after.getInt("PlayerMoney"), money);
    EXPECT_EQ(after.getInt("PlayerWins"), wins);
}

// Two players; side 1 flicks the same scoring shot from its line-up whenever it has the move and
// side 2 lets its clock run out. The eleventh goal ends the match long before the 8-minute clock.
TEST(OpponentEndToEnd, ScriptedTwoPlayerMatchEndsByTheGoalLimit) {
    TempDir dir("e2e-goal-limit");
    {
        PrefsStore store(dir.file("p.sqlite3"));
        store.setInt("GameMode", 1);
        store.setInt("GameTime", 2);
    }
    // PlayerUnit-4 stands at (-4.5, 1.25) in formation 1-2-2 with the ball on its spot: this pull
    // drives the ball into the far goal. A goal's sequence takes 4.75 s, then side 2's 24 s clock
    // runs out; each later flick comes 6 s into side 1's turn, well inside its 24 s clock.
    std::ostringstream script;
    double at = 2.0;
    for (int goal = 0; goal < 11; ++goal, at += 36.3) script << at << " flick PlayerUnit-4 -2.33 1.86\n";
    dir.write("goals.txt", script.str());
    auto r = runProgram({"--headless", "--scene", "GameWorld", "--run-seconds", "400", "--prefs", dir.file("p.sqlite3"),
                         "--seed", "1", "--script", dir.file("goals.txt"), "--dump-state", dir.file("d.json")},
                        dir.file("err.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(unexpectedErrors(r.errors), "") << r.errors;
    EXPECT_EQ(count(r.errors, "[info] GAME IS FINISHED."), 1);
    EXPECT_NE(r.errors.find("[info] Player 1 is the winner!!"), std::string::npos);
    const auto dump = readJson(dir.file("d.json"));
    ASSERT_FALSE(dump.is_discarded());
    const auto& state = dump["state"];
    EXPECT_EQ(state["playerGoals"], 11);
    EXPECT_EQ(state["opponentGoals"], 0);
    EXPECT_EQ(state["playerShoots"], 11);
    EXPECT_TRUE(state["gameIsFinished"].get<bool>());
    EXPECT_TRUE(state["goalHappened"].get<bool>()) << "the last goal's sequence ended the match";
    EXPECT_NE(dumpedObject(dump, "TimeText")["text"], "00 : 00");
    EXPECT_EQ(dumpedObject(dump, "StatusTexture")["texture"], "result-2");
    EXPECT_EQ(dumpedObject(dump, "Summary-Goals-P1")["text"], "11");
    PrefsStore after(dir.file("p.sqlite3"));
    EXPECT_EQ(after.getInt("PlayerMoney"), 0) << "two-player matches pay nothing";
}

}  // namespace
}  // namespace discup::test
