// Whole-program runs through the shop and the free-coins prize, headless, driven by scripts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "tests/support/RunProgram.h"

namespace discup::test {
namespace {

// Runs the program from the menu with `money` coins in a fresh store and the script; returns
// the state dump at its end (discarded JSON when there is none) and the run's result.
struct ShopRun {
    ProgramResult result;
    nlohmann::json dump;
};
ShopRun runFromTheMenu(const TempDir& dir, int money, const std::string& script, const char* seconds) {
    {
        Log::setQuiet(true);
        PrefsStore store(dir.file("p.sqlite3"));
        store.setInt("PlayerMoney", money);
        for (auto [key, value] : kConsentAnswered) store.setInt(key, value);
    }
    dir.write("s.txt", script);
    ShopRun run;
    run.result = runProgram({"--headless", "--run-seconds", seconds, "--prefs", dir.file("p.sqlite3"), "--script",
                             dir.file("s.txt"), "--dump-state", dir.file("d.json")},
                            dir.file("err.txt"));
    run.dump = readJson(dir.file("d.json"));
    return run;
}

TEST(ShopFlow, FromTheMenuATeamIsBoughtAndTheMenuShowsTheNewBalance) {
    TempDir dir("flow-shop");
    const auto [r, dump] = runFromTheMenu(dir, 1000,
                                          "1.5 tap Btn-01\n"      // menu → shop (after 1 s)
                                          "3.0 tap shopItem_2\n"  // shop → teams (after 0.5 s)
                                          "4.0 tap shopItem_1\n"  // buy the first team; reload 1.5 s later
                                          "4.3 tap shopItem_1\n"  // a second tap in the delay buys nothing
                                          "6.0 tap Btn-Back\n"    // teams → shop
                                          "7.5 tap Btn-Back\n",   // shop → menu
                                          "9.5");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"], "Menu") << r.errors;
    EXPECT_EQ(dumpedObject(dump, "PlayerMoneyText")["text"], "700") << r.errors;
    EXPECT_NE(r.errors.find("[info] Bought shop item 4 for 300 coins, balance 700"), std::string::npos) << r.errors;

    PrefsStore store(dir.file("p.sqlite3"));
    EXPECT_EQ(store.getInt("PlayerMoney"), 700);
    EXPECT_EQ(store.getInt("shopItem-4"), 1);
    EXPECT_EQ(store.getInt("shopTeam-5"), 1);
}

TEST(ShopFlow, TheFirstRunsFreeCoinsAreCollectedAndTheButtonHidesAfterTheReload) {
    TempDir dir("flow-freecoins");
    const auto [r, dump] = runFromTheMenu(dir, 40, "1.5 tap FreeCoinsButton\n", "4");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"], "Menu");
    EXPECT_EQ(dumpedObject(dump, "PlayerMoneyText")["text"], "50") << r.errors;
    EXPECT_EQ(dumpedObject(dump, "FreeCoinsButton")["active"], false) << r.errors;
    EXPECT_NE(r.errors.find("[info] Initial Timestamp saved..."), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("[info] No prize available. come back later!"), std::string::npos) << r.errors;

    PrefsStore store(dir.file("p.sqlite3"));
    EXPECT_EQ(store.getInt("PlayerMoney"), 50);
    EXPECT_TRUE(store.hasKey("lastPlayTime"));
}

}  // namespace
}  // namespace discup::test
