// Each thing a player earns or pays is one transaction of the store: a kill at any file step of it
// leaves all of it or none, and copies of the game doing it at once never pay or offer twice.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "screens/FreeCoinController.h"
#include "state/Rewards.h"
#include "tests/support/StoreProcesses.h"

namespace discup::test {
namespace {

namespace fs = std::filesystem;

using Values = std::vector<std::pair<std::string, std::optional<int>>>;  // nullopt: absent

const TournamentRecord kWorldCup{"TorunamentMatchResult_WorldCup", "torunamentLevel_WorldCup"};
const std::vector<std::string> kWorldCupKeys = {"torunamentLevel_WorldCup", "TorunamentMatchResult_WorldCup",
                                                "TournamentTeams_WorldCup0", "WinnersLevelB_WorldCup1"};
// kNow is 1,000,021,600: the gap equals the wait handed to claimOffer(), so an offer must count as
// due when the wait has just run out, not only later.
constexpr std::int32_t kStampBefore = 1'000'000'000, kNow = kStampBefore + 21600;

class RewardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::freshTestDir("discup-rewards");
        fs::create_directories(dir);
        path = (dir / "prefs.sqlite3").string();
        Log::setQuiet(true);
    }
    void TearDown() override {
        Prefs::use(nullptr);
        fs::remove_all(dir);
    }
    // Makes the file anew, so no key of an earlier group survives. A nullopt value is skipped and
    // its key stays absent. The store is local to the call, so it is gone again before any child
    // is forked.
    void write(const Values& values) {
        fs::remove(path);
        PrefsStore s(path);
        for (const auto& [key, value] : values)
            if (value) s.setInt(key, *value);
    }
    // Asks hasKey() as well as the value, so that a missing key cannot pass for whatever getInt()
    // gives for it; a nullopt demands absence. Keys that are not listed are not looked at.
    bool holds(const Values& values) {
        PrefsStore s(path);
        return std::all_of(values.begin(), values.end(), [&](const auto& kv) {
            return kv.second ? s.hasKey(kv.first) && s.getInt(kv.first) == *kv.second : !s.hasKey(kv.first);
        });
    }
    int money() {
        PrefsStore s(path);
        return s.getInt("PlayerMoney");
    }
    fs::path dir;
    std::string path;
};

// work runs in a forked child with a store already set in Prefs. before and after name the same
// keys, so that a partial write matches neither.
struct Group {
    const char* what;
    std::function<void()> work;
    Values before, after;
};

// In the lost match the level still rises from 1 to 2, while the result turns to 0 and the money
// stays at 250; in the won one the result turns to 1 and 100 coins come in.
const Group kGroups[] = {
    {"a purchase",
     [] { buyItem("shopItem-7", "shopTeam-3", 100); },
     {{"PlayerMoney", 250}, {"shopItem-7", {}}, {"shopTeam-3", {}}},
     {{"PlayerMoney", 150}, {"shopItem-7", 1}, {"shopTeam-3", 1}}},
    {"a won tournament match",
     [] { recordMatchResult(*Prefs::store(), true, 100, &kWorldCup); },
     {{"PlayerWins", 3}, {"PlayerMoney", 250}, {"TorunamentMatchResult_WorldCup", 0}, {"torunamentLevel_WorldCup", 1}},
     {{"PlayerWins", 4}, {"PlayerMoney", 350}, {"TorunamentMatchResult_WorldCup", 1}, {"torunamentLevel_WorldCup", 2}}},
    {"a won match outside tournaments",
     [] { recordMatchResult(*Prefs::store(), true, 100, nullptr); },
     {{"PlayerWins", 3}, {"PlayerMoney", 250}},
     {{"PlayerWins", 4}, {"PlayerMoney", 350}}},
    {"a lost tournament match",
     [] { recordMatchResult(*Prefs::store(), false, 100, &kWorldCup); },
     {{"PlayerMoney", 250}, {"TorunamentMatchResult_WorldCup", 1}, {"torunamentLevel_WorldCup", 1}},
     {{"PlayerMoney", 250}, {"TorunamentMatchResult_WorldCup", 0}, {"torunamentLevel_WorldCup", 2}}},
    {"a won tournament's prize and end",
     [] { endTournament(kWorldCup, 5000, kWorldCupKeys); },
     {{"PlayerMoney", 250},
      {"torunamentLevel_WorldCup", 3},
      {"TorunamentMatchResult_WorldCup", 1},
      {"TournamentTeams_WorldCup0", 4},
      {"WinnersLevelB_WorldCup1", 6}},
     {{"PlayerMoney", 5250},
      {"torunamentLevel_WorldCup", {}},
      {"TorunamentMatchResult_WorldCup", {}},
      {"TournamentTeams_WorldCup0", {}},
      {"WinnersLevelB_WorldCup1", {}}}},
    {"the free coins' offer",
     [] { FreeCoinController::claimOffer(kNow, 21600); },
     {{"lastPlayTime", kStampBefore}},
     {{"lastPlayTime", kNow}}},
};

TEST_F(RewardsTest, AKillAtAnyFileStepLeavesTheWholeGroupOrNoneOfIt) {
    for (const Group& g : kGroups) {
        SCOPED_TRACE(g.what);
        int kills = 0;
        // write() runs in this process before each fork. The check opens the file again, at which
        // SQLite rolls back a transaction that a killed child left half done; after that either
        // whole state is right.
        const int steps = killAtEveryStep(
            path, [&] { write(g.before); }, g.work,
            [&](bool killed) {
                kills += killed;
                if (killed)
                    EXPECT_TRUE(holds(g.before) || holds(g.after)) << "half of the group was kept";
                else
                    EXPECT_TRUE(holds(g.after));
            });
        EXPECT_GE(steps, 3) << "journal, file and sync steps";
        EXPECT_EQ(kills, steps);
    }
}

// body() in `copies` processes that each open the store, then go on at once while another process
// holds the write lock for a moment, so that each copy reads what the others read before any
// writes; their exit codes, sorted (-1 for one that did not exit, 101 for one that went on in memory).
std::vector<int> runTogether(const std::string& path, int copies, const std::function<int()>& body) {
    // holdWriteLock() returns with the lock already taken, so the copies started below meet it for
    // what is left of the 300 ms.
    const int holder = holdWriteLock(path, 300);
    // Empty here and filled in each child by the ready step: an SQLite connection must not be
    // carried across a fork.
    std::optional<PrefsStore> store;  // each copy's own
    std::vector<int> codes;
    for (int status : runCopiesAtOnce(
             copies, [&](int, int&) { return store->inMemory() ? 101 : body(); },
             [&](int) {
                 Log::setQuiet(true);
                 store.emplace(path);
                 Prefs::use(&*store);
             }))
        codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    // A failed holder gives -1, and waitpid(-1) would wait for any child, so only a real one is
    // reaped.
    if (holder > 0) ::waitpid(holder, nullptr, 0);
    std::sort(codes.begin(), codes.end());
    return codes;
}

TEST_F(RewardsTest, OfTwoCopiesAtOnceOnlyOneBuysOrIsOfferedOrPaidTheOneTimeThings) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));

        write({{"PlayerMoney", 250}});
        auto buy = [] { return static_cast<int>(buyItem("shopItem-7", "shopTeam-3", 100).outcome); };
        // 250 coins would pay for two, so the second copy must be turned away for owning the item.
        // Codes come back sorted, so this list, like the offer's below, relies on the enum giving
        // the success the lower value.
        EXPECT_EQ(runTogether(path, 2, buy),
                  (std::vector<int>{int(Purchase::Outcome::Bought), int(Purchase::Outcome::AlreadyOwned)}));
        EXPECT_TRUE(holds({{"PlayerMoney", 150}, {"shopItem-7", 1}, {"shopTeam-3", 1}}));

        write({{"lastPlayTime", kStampBefore}});
        auto offer = [] { return static_cast<int>(FreeCoinController::claimOffer(kNow, 21600)); };
        EXPECT_EQ(runTogether(path, 2, offer),
                  (std::vector<int>{int(FreeCoinController::Offer::Due), int(FreeCoinController::Offer::NotYet)}));

        // Level 3 with result 1 is the won final that endTournament() pays for. The first copy
        // removes those keys, so the second finds nothing to pay and returns false.
        write({{"PlayerMoney", 250}, {"torunamentLevel_WorldCup", 3}, {"TorunamentMatchResult_WorldCup", 1}});
        auto finish = [] { return endTournament(kWorldCup, 5000, kWorldCupKeys) ? 1 : 0; };
        EXPECT_EQ(runTogether(path, 2, finish), (std::vector<int>{0, 1}));
        EXPECT_EQ(money(), 5250);

        // Rewards of two matches are both kept.
        write({{"PlayerWins", 3}, {"PlayerMoney", 250}, {"torunamentLevel_WorldCup", 0}});
        auto win = [] {
            recordMatchResult(*Prefs::store(), true, 100, &kWorldCup);
            return 0;
        };
        // Working from the same stale read, both would write 4 wins and 350 coins; one after the
        // other they make 3 + 2 wins, 250 + 200 coins and level 0 + 2.
        EXPECT_EQ(runTogether(path, 2, win), (std::vector<int>{0, 0}));
        EXPECT_TRUE(holds({{"PlayerWins", 5}, {"PlayerMoney", 450}, {"torunamentLevel_WorldCup", 2}}));
    }
}

TEST_F(RewardsTest, APurchaseTheWalletCannotPayOrOfAnOwnedItemWritesNothing) {
    Prefs::use(nullptr);
    PrefsStore s(path);
    Prefs::use(&s);
    s.setInt("PlayerMoney", 99);
    Purchase p = buyItem("shopItem-7", "shopTeam-3", 100);
    EXPECT_EQ(p.outcome, Purchase::Outcome::TooFewCoins);
    EXPECT_EQ(p.balance, 99);
    EXPECT_FALSE(s.hasKey("shopItem-7") || s.hasKey("shopTeam-3"));
    s.setInt("PlayerMoney", 100);
    p = buyItem("shopItem-7", "", 100);
    EXPECT_EQ(p.outcome, Purchase::Outcome::Bought) << "an equal balance suffices";
    EXPECT_EQ(p.balance, 0);
    s.setInt("PlayerMoney", 500);
    p = buyItem("shopItem-7", "shopTeam-3", 100);
    EXPECT_EQ(p.outcome, Purchase::Outcome::AlreadyOwned);
    EXPECT_EQ(p.balance, 500);
    EXPECT_FALSE(s.hasKey("shopTeam-3"));
    // A prize for a tournament that is not at its won final is not paid; its keys still go.
    s.setInt("torunamentLevel_WorldCup", 3);
    // Level 3 is the same as in the paid case, so the result 0 alone withholds the 5000.
    s.setInt("TorunamentMatchResult_WorldCup", 0);
    EXPECT_FALSE(endTournament(kWorldCup, 5000, kWorldCupKeys));
    EXPECT_EQ(s.getInt("PlayerMoney"), 500);
    EXPECT_FALSE(s.hasKey("torunamentLevel_WorldCup"));
    // s ends with this body, before TearDown() runs, so Prefs must let go of it here.
    Prefs::use(nullptr);
}

}  // namespace
}  // namespace discup::test
