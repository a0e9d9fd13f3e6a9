/*
 * Checks the match that the main menu starts when nobody touches it: when it begins, what ends it,
 * and that nothing of it reaches the player's store. The tests open the menu through the screen
 * fixture, let time pass with runFor, then look at the live match record, the active scene's name
 * and the stored keys. The second test swaps the fixture's store for a file on disk, so that all
 * its rows can be compared before and after a simulation and a demo.
 */
#include <sqlite3.h>

#include "app/Simulate.h"
#include "computer/CpuLevel.h"
#include "state/Match.h"
#include "teams/DemoMatch.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/RunProgram.h"

namespace discup::test {
namespace {

class Demo : public ScreenTest {
protected:
    void SetUp() override { ScreenTest::SetUp(); }
    // A failed ASSERT leaves a test at once, perhaps with the demo still running, so it is ended
    // here before the base fixture takes down the world it plays in.
    void TearDown() override {
        DemoMatch::end();
        ScreenTest::TearDown();
    }
};

TEST_F(Demo, StartsAfterThirtyIdleSecondsOnTheMainMenuAndEndsAtTheFirstTap) {
    Prefs::setInt("PlayerMoney", 7);
    open("Menu");
    runFor(20.0);
    key(Key::Space);  // input restarts the wait
    // 40 s have passed by the end of this run but only 20 since the key, so the menu must still be
    // up; 10.5 s more make 30.5, just over the thirty.
    runFor(20.0);
    EXPECT_EQ(sceneName(), "Menu");
    runFor(10.5);
    ASSERT_EQ(sceneName(), "GameWorld");
    ASSERT_NE(MatchRecord::live(), nullptr);
    const Match& demo = *MatchRecord::live();
    EXPECT_TRUE(demo.setup.computer[0].has_value()) << "the computer plays side 1 too";
    EXPECT_NE(demo.setup.store, store.get()) << "the demo plays on a store of its own";

    runFor(8.0);
    EXPECT_GT(demo.playerShoots + demo.playerPasses, 0) << "side 1 flicked by itself";
    EXPECT_GT(demo.opponentShoots + demo.opponentPasses, 0);

    // The press alone ends the demo, as the button is never let go here; the two frames after it
    // leave time for the change of scene.
    frames(1, 1.0 / 60.0, [] { InputState::get().mouseButton(0, true, {100.0f, 100.0f}); });
    frames(2);
    EXPECT_EQ(sceneName(), "Menu");
    EXPECT_FALSE(DemoMatch::running());
    EXPECT_EQ(Prefs::store(), store.get());
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 7);
    EXPECT_FALSE(Prefs::hasKey("PlayerWins"));
}

// Every row of a store file, as "key=value" lines in key order.
std::string storedRows(const std::string& path) {
    // Opened read-only, so that looking at the file cannot change it. A failed open or prepare
    // gives an empty string rather than an error.
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // quote() writes each value as an SQL literal, so the number 3 and the text '3' read
        // differently, and a NULL comes back as text instead of a null pointer.
        if (sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM prefs ORDER BY key", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                rows += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "=" +
                        reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + "\n";
        // Harmless when the prepare failed and left st null. It has to come before the close,
        // which refuses while a statement is still open.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

TEST_F(Demo, NeitherTheDemoNorASimulationWritesThePlayersStore) {
    TempDir dir("player-store");
    const std::string path = dir.file("prefs.sqlite3");
    // The old store is destroyed by this assignment, so Prefs must be pointed at the new one
    // before anything reads a key.
    store = std::make_unique<PrefsStore>(path);
    Prefs::use(store.get());
    consentAnswered();
    // A player's store with something under every key a match reads or adds to.
    for (const char* key :
         {"PlayerFlag", "Player2Flag", "OpponentFlag", "PlayerFormation", "Player2Formation", "OpponentFormation",
          "GameField", "PlayerMoney", "PlayerWins", "CpuLevel", "ads.matchesPlayed"})
        Prefs::setInt(key, 3);
    Prefs::setInt("GameMode", 1);
    Prefs::setInt("GameTime", 2);
    Prefs::setInt("IsTournament", 1);
    // The menu, as at every start, notes when the game was last played and the language it shows.
    open("Menu");
    const std::string before = storedRows(path);
    // Without this check two failed reads, both empty, would compare as equal and the test would
    // prove nothing.
    ASSERT_NE(before.find("PlayerMoney=3"), std::string::npos) << before;

    const SimulationResult r = simulateMatches(1, CpuLevel::Hard, CpuLevel::Easy, 5);
    EXPECT_EQ(r.matches, 1);
    EXPECT_EQ(storedRows(path), before) << "after a simulation";

    open("Menu");
    runFor(30.5);
    ASSERT_EQ(sceneName(), "GameWorld");
    ASSERT_TRUE(DemoMatch::running());
    const Match& demo = *MatchRecord::live();
    EXPECT_EQ(demo.gameMode, 0) << "the demo is played against the computer, whatever is stored";
    const std::string home = "flag-" + std::to_string(demo.setup.playerFlag.value_or(-1));
    const std::string away = "flag-" + std::to_string(demo.setup.player2Flag.value_or(-1));
    runFor(181.0);  // the whole demo match; its end screen is up
    ASSERT_TRUE(demo.gameIsFinished);
    auto flagOf = [this](const char* name) {
        return scene().findIncludingInactive(name)->getComponent<MeshRenderer>()->material.mainTexture;
    };
    EXPECT_EQ(flagOf("SummaryP1Flag"), home) << "the summary shows the demo's teams";
    EXPECT_EQ(flagOf("SummaryP2Flag"), away);
    runFor(4.0);  // and the way back
    EXPECT_EQ(sceneName(), "Menu");
    EXPECT_EQ(storedRows(path), before) << "after a demo";
}

}  // namespace
}  // namespace discup::test
