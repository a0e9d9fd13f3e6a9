// Whole-program runs through the screens, headless, driven by scripts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "tests/support/RunProgram.h"

namespace discup::test {
namespace {

TEST(ScreenFlow, FromTheMenuToAOnePlayerWorldMatch) {
    TempDir dir("flow-match");
    {
        // The inner scope closes the store before the program opens the same database file.
        Log::setQuiet(true);
        PrefsStore store(dir.file("p.sqlite3"));
        for (auto [key, value] : kConsentAnswered) store.setInt(key, value);
    }
    // Times are seconds from the start of the run, and each must clear the step before it. The
    // first tap changes the scene at about 2.5, the world menu ignores taps until about 3.5, so
    // 3.8 is accepted; the configuration opens at about 4.8, ahead of the tap at 5.2.
    dir.write("s.txt",
              "1.5 tap worldLeague\n"      // menu → world menu (after 1 s)
              "3.8 tap gameMode_1World\n"  // past the world menu's start-up second
              "5.2 tap Btn-Start\n");      // configuration → match (after 0.5 s)
    auto r = runProgram({"--headless", "--run-seconds", "7", "--seed", "3", "--prefs", dir.file("p.sqlite3"),
                         "--script", dir.file("s.txt"), "--dump-state", dir.file("d.json")},
                        dir.file("err.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const auto dump = readJson(dir.file("d.json"));
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"], "GameWorld") << r.errors;
    EXPECT_EQ(dump["state"]["gameMode"], 0);
    Log::setQuiet(true);
    PrefsStore store(dir.file("p.sqlite3"));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.getInt("GameMode", -1), 0);
    EXPECT_EQ(store.getInt("SoccerType"), 4);
    EXPECT_EQ(store.getInt("IsTournament", -1), 0);
}

TEST(ScreenFlow, AWholeWorldCupWithTheDevelopmentKeysPaysThePrize) {
    TempDir dir("flow-cup");
    {
        Log::setQuiet(true);
        PrefsStore store(dir.file("p.sqlite3"));
        store.setInt("PlayerMoney", 250);
        for (auto [key, value] : kConsentAnswered) store.setInt(key, value);
    }
    // Three W presses raise the stage from 0 to 3, one per round, without playing a match. Only
    // then does BtnStart mean "Finish", which adds 5000 to the 250 coins stored above, giving
    // 5250. The run ends at 9 s, leaving time for the delayed return to the menu.
    dir.write("s.txt",
              "1.5 tap worldLeague\n"
              "3.8 tap TournamentWorld\n"  // world menu → configuration
              "5.2 tap p1-TBR\n"
              "5.5 tap Btn-Start\n"   // → the bracket, stage 0: the draw
              "6.4 key W\n"           // quarter-final won
              "6.8 key W\n"           // semi-final won
              "7.2 key W\n"           // final won
              "7.6 tap BtnStart\n");  // "Finish" → prize, back to the menu
    auto r = runProgram({"--headless", "--run-seconds", "9", "--seed", "5", "--prefs", dir.file("p.sqlite3"),
                         "--script", dir.file("s.txt"), "--dump-state", dir.file("d.json")},
                        dir.file("err.txt"));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const auto dump = readJson(dir.file("d.json"));
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"], "Menu") << r.errors;
    EXPECT_EQ(dumpedObject(dump, "PlayerMoneyText")["text"], "5250");

    PrefsStore store(dir.file("p.sqlite3"));
    EXPECT_EQ(store.getInt("PlayerMoney"), 5250);
    // Nothing stored PlayerFlag before the run, so this value was written during it.
    EXPECT_EQ(store.getInt("PlayerFlag"), 1);
    // The full set is 22 keys: the stage and the last result, eight teams, then a result and a
    // winner for each of four quarter-finals and two semi-finals. The spelling must match the
    // store's exactly, or the absence check below would pass for nothing.
    std::vector<std::string> keys = {"torunamentLevel_WorldCup", "TorunamentMatchResult_WorldCup"};
    for (int i = 0; i < 8; ++i) keys.push_back("TournamentTeams_WorldCup" + std::to_string(i));
    for (int i = 0; i < 4; ++i)
        for (const char* p : {"MatchResultsLevelA_WorldCup", "WinnersLevelA_WorldCup"})
            keys.push_back(p + std::to_string(i));
    for (int i = 0; i < 2; ++i)
        for (const char* p : {"MatchResultsLevelB_WorldCup", "WinnersLevelB_WorldCup"})
            keys.push_back(p + std::to_string(i));
    for (const std::string& k : keys) EXPECT_FALSE(store.hasKey(k)) << k;
}

}  // namespace
}  // namespace discup::test
