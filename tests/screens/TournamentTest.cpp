/*
 * Walks the tournament bracket through its stages and checks the store and the slots on screen
 * together. The stage key runs from 0 (the draw) to 3 (the final played), and opening the scene
 * works out the winners of the round just recorded. Tests advance either with record(), which
 * writes what a match end would and needs the scene reopened, or with the W and L keys, which do
 * it in place. LevelA holds the eight teams, LevelB the four quarter-final winners, LevelC the
 * finalists and LevelD the champion. The four tournaments keep separate keys, told apart by a
 * suffix such as WorldCup.
 */
#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "screens/ChampionCelebration.h"
#include "screens/TournamentManager.h"
#include "tests/screens/ScreenFixture.h"

namespace discup::test {
namespace {

class TournamentTest : public ScreenTest {
protected:
    static std::string k(const std::string& prefix, const char* suffix = "WorldCup") { return prefix + suffix; }
    // The index goes after the suffix: k("TournamentTeams_", 3) gives "TournamentTeams_WorldCup3".
    // A literal 0 selects this overload, because int is an exact match and a null pointer needs a
    // conversion.
    static std::string k(const std::string& prefix, int i, const char* suffix = "WorldCup") {
        return prefix + suffix + std::to_string(i);
    }
    // Finds inactive objects too, so a picture can be read whether or not the slot is on display.
    // The slot must exist, since the result is dereferenced unchecked.
    std::string slotTexture(const std::string& slot) {
        return scene().findIncludingInactive(slot)->getComponent<MeshRenderer>()->material.mainTexture;
    }
    // A hidden slot is one whose renderer is disabled; the object itself may still be active.
    bool slotShown(const std::string& slot) {
        return scene().findIncludingInactive(slot)->getComponent<MeshRenderer>()->enabled();
    }
    // Every key the world cup may leave in the store.
    std::vector<std::string> worldCupKeys(const char* s = "WorldCup") {
        std::vector<std::string> keys = {k("torunamentLevel_", s), k("TorunamentMatchResult_", s)};
        for (int i = 0; i < 8; ++i) keys.push_back(k("TournamentTeams_", i, s));
        for (int i = 0; i < 4; ++i)
            keys.push_back(k("MatchResultsLevelA_", i, s)), keys.push_back(k("WinnersLevelA_", i, s));
        for (int i = 0; i < 2; ++i)
            keys.push_back(k("MatchResultsLevelB_", i, s)), keys.push_back(k("WinnersLevelB_", i, s));
        return keys;
    }
    // Returns the names rather than a count, so a failed comparison with an empty list prints
    // which keys were left behind.
    std::vector<std::string> keysLeft(const char* s = "WorldCup") {
        std::vector<std::string> left;
        for (const std::string& key : worldCupKeys(s))
            if (Prefs::hasKey(key)) left.push_back(key);
        return left;
    }
    // Plays the player's match of the current stage as the match end would record it.
    void record(bool won) {
        // Stores the result and moves the stage on by one; the bracket takes them in at its next
        // opening. A missing stage key reads as 0, so the first call leaves 1.
        Prefs::setInt(k("TorunamentMatchResult_"), won ? 1 : 0);
        Prefs::setInt(k("torunamentLevel_"), Prefs::getInt(k("torunamentLevel_")) + 1);
    }
};

TEST_F(TournamentTest, TheDrawPutsThePlayerInSlotZeroAndSevenDifferentOpponentsFromThePool) {
    // maxTeams is an exclusive bound: with 32, opponents have ids 1 to 31. Players 0 and 51 lie
    // outside their pools, which covers the draw with nobody to leave out. The first two cases
    // share the WorldCup keys, so an opening at stage 0 has to draw afresh instead of keeping the
    // old teams.
    struct Case {
        const char* scene;
        const char* suffix;
        int isTournament, player, maxTeams;
    } cases[] = {
        {"TournamentWorld", "WorldCup", 1, 3, 32},
        {"TournamentWorld", "WorldCup", 2, 0, 27},
        {"TournamentLeagueegypt", "LeagueOne", 2, 51, 32},
        {"TournamentLeagueMexico", "LeagueTow", 2, 17, 52},
        {"TournamentLeagueWorldCupTow", "LeagueTree", 0, 5, 14},
    };
    for (const Case& c : cases)
        for (int run = 0; run < 20; ++run) {
            Prefs::setInt("IsTournament", c.isTournament);
            Prefs::setInt("PlayerFlag", c.player);
            open(c.scene);
            std::set<int> ids;
            EXPECT_EQ(Prefs::getInt(k("TournamentTeams_", 0, c.suffix)), c.player);
            EXPECT_EQ(slotTexture("LevelA-0"), "flag-" + std::to_string(c.player));
            for (int i = 1; i < 8; ++i) {
                const int id = Prefs::getInt(k("TournamentTeams_", i, c.suffix));
                EXPECT_GE(id, 1) << c.scene;
                EXPECT_LT(id, c.maxTeams) << c.scene;
                EXPECT_NE(id, c.player) << c.scene;
                EXPECT_EQ(slotTexture("LevelA-" + std::to_string(i)), "flag-" + std::to_string(id));
                ids.insert(id);
            }
            // A set drops duplicates, so seven entries mean seven different opponents.
            EXPECT_EQ(ids.size(), 7u) << c.scene;
            EXPECT_EQ(captionOf("BtnStart"), "Start");
            EXPECT_FALSE(slotShown("LevelB-0"));
        }
}

// A bracket whose flags pool holds fewer than seven free ids: the draw falls back to every flag and
// repeats teams only when even that is too small; it never hangs.
TEST_F(TournamentTest, ADrawFromATooSmallPoolDoesNotHang) {
    for (int flags : {20, 9, 3, 1}) {
        // The error count below is per pool size, so messages from the previous round must go.
        log.clear();
        Prefs::setInt("IsTournament", 1);  // MaxTeams = flags − 20: no id at all in the usual pool
        Prefs::setInt("PlayerFlag", 0);
        // The scene holds the manager and its flags but no slot objects, so the outcome is read
        // from the store alone.
        load("Small" + std::to_string(flags), [flags](Scene& s) {
            auto& t = s.create("t").addComponent<TournamentManagerWorldCup>();
            for (int i = 0; i < flags; ++i) t.availableFlags.push_back("flag-" + std::to_string(i));
        });
        std::set<int> ids;
        for (int i = 1; i < 8; ++i) {
            const int id = Prefs::getInt(k("TournamentTeams_", i));
            EXPECT_GE(id, 0);
            EXPECT_LT(id, flags);
            ids.insert(id);
        }
        // Distinct opponents are limited by the flags left once the player's is taken out. Pools
        // of 20 and 9 still give 7, a pool of 3 gives 2, and a pool of 1 gives 1, because the
        // player's own team 0 is all there is to repeat.
        EXPECT_EQ(static_cast<int>(ids.size()), std::min(7, std::max(flags - 1, 1))) << flags << " flags";
        EXPECT_EQ(
            std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("[error]", 0) == 0; }), 1)
            << flags << " flags";
    }
}

TEST_F(TournamentTest, AStoredPlayerTeamOutsideTheFlagsIsReplacedByTeamZero) {
    Prefs::setInt("IsTournament", 1);
    Prefs::setInt("PlayerFlag", 77);
    open("TournamentWorld");
    EXPECT_EQ(Prefs::getInt(k("TournamentTeams_", 0)), 0);
    EXPECT_TRUE(logged("[error] Stored team id 77 is outside the flags table; the player plays with team 0"));
}

TEST_F(TournamentTest, LosingTheQuarterFinalShowsTheOpponentThroughAndEndsTheTournament) {
    Prefs::setInt("IsTournament", 1);
    Prefs::setInt("PlayerFlag", 3);
    open("TournamentWorld");
    // Slot 1 is the player's quarter-final opponent. The id is noted before the loss is recorded
    // so that it can be compared with the winner stored afterwards.
    const int opponent = Prefs::getInt(k("TournamentTeams_", 1));
    record(false);
    open("TournamentWorld");
    EXPECT_EQ(Prefs::getInt(k("WinnersLevelA_", 0)), opponent);
    EXPECT_EQ(slotTexture("LevelB-0"), "flag-" + std::to_string(opponent));
    // The other three pairs are settled as well, even though the player is out.
    EXPECT_TRUE(slotShown("LevelB-3"));
    EXPECT_EQ(captionOf("BtnStart"), "Exit");
    // The main button has itself become "Exit", so the separate exit button is not active.
    EXPECT_EQ(scene().find("BtnExit"), nullptr);
    tap("BtnStart");
    runFor(0.6);
    EXPECT_EQ(sceneName(), "Menu");
    EXPECT_EQ(keysLeft(), std::vector<std::string>{});
}

TEST_F(TournamentTest, CoinFlipsAreDrawnOnTheFirstOpeningAndKeptOnTheNext) {
    Prefs::setInt("IsTournament", 1);
    open("TournamentWorld");
    record(true);
    open("TournamentWorld");
    std::vector<int> first;
    for (int i = 0; i < 4; ++i) first.push_back(Prefs::getInt(k("WinnersLevelA_", i)));
    // The player's own pair follows the recorded result; only the other three are left to chance.
    EXPECT_EQ(first[0], Prefs::getInt(k("TournamentTeams_", 0)));
    EXPECT_EQ(captionOf("BtnStart"), "Continue");
    EXPECT_NE(scene().find("BtnExit"), nullptr);
    // One matching reopening proves little: three fair flips repeat by luck once in 8. Five in a
    // row would do so once in 32768.
    for (int reopen = 0; reopen < 5; ++reopen) {
        open("TournamentWorld");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Prefs::getInt(k("WinnersLevelA_", i)), first[static_cast<std::size_t>(i)]);
    }
    record(true);
    open("TournamentWorld");
    const int finalist = Prefs::getInt(k("WinnersLevelB_", 1));
    EXPECT_EQ(Prefs::getInt(k("WinnersLevelB_", 0)), first[0]);
    // The second semi-final is between the winners of pairs 2 and 3, so the other finalist must be
    // one of those two.
    EXPECT_TRUE(finalist == first[2] || finalist == first[3]);
    for (int reopen = 0; reopen < 5; ++reopen) {
        open("TournamentWorld");
        EXPECT_EQ(Prefs::getInt(k("WinnersLevelB_", 1)), finalist);
        EXPECT_EQ(slotTexture("LevelC-1"), "flag-" + std::to_string(finalist));
    }
}

TEST_F(TournamentTest, EachPlayedPairGreysOutItsLoserOnly) {
    // A dimmed slot is recognised by its tint alone: a red component below 0.9 counts as grey.
    auto dimmed = [&](const std::string& slot) {
        return scene().findIncludingInactive(slot)->getComponent<MeshRenderer>()->material.color.r < 0.9f;
    };
    // Which slots lost, by stage: the player wins the quarter-final, loses the semi-final.
    Prefs::setInt("IsTournament", 1);
    open("TournamentWorld");
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(dimmed("LevelA-" + std::to_string(i))) << i;
    record(true);
    open("TournamentWorld");
    // Pair n sits in slots 2n and 2n+1 and sends its winner to LevelB-n; pair 2, for example, is
    // slots 4 and 5 feeding LevelB-2. Comparing the two flags for inequality demands exactly one
    // loser, whichever side the flip chose.
    for (int pair = 0; pair < 4; ++pair) {
        const std::string a = "LevelA-" + std::to_string(2 * pair), b = "LevelA-" + std::to_string(2 * pair + 1);
        EXPECT_NE(dimmed(a), dimmed(b)) << pair;
        const std::string through = dimmed(a) ? b : a;
        EXPECT_EQ(slotTexture(through), slotTexture("LevelB-" + std::to_string(pair))) << pair;
    }
    EXPECT_FALSE(dimmed("LevelA-0"));
    // These four have not met yet, so none of them may be grey.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(dimmed("LevelB-" + std::to_string(i))) << i;
    record(false);
    open("TournamentWorld");
    EXPECT_TRUE(dimmed("LevelB-0"));
    EXPECT_NE(dimmed("LevelB-2"), dimmed("LevelB-3"));
    EXPECT_FALSE(dimmed("LevelC-0"));
    EXPECT_FALSE(dimmed("LevelC-1"));
}

TEST_F(TournamentTest, TheMainButtonStartsEachMatchAgainstThePairedTeam) {
    Prefs::setInt("IsTournament", 1);
    // Left over from a two-player game; starting a bracket match has to put it back to 0.
    Prefs::setInt("GameMode", 1);
    open("TournamentWorld");
    tap("BtnStart");
    runFor(0.6);
    EXPECT_EQ(sceneName(), "GameWorld");
    EXPECT_EQ(Prefs::getInt("PlayerFlag"), Prefs::getInt(k("TournamentTeams_", 0)));
    EXPECT_EQ(Prefs::getInt("OpponentFlag"), Prefs::getInt(k("TournamentTeams_", 1)));
    EXPECT_EQ(Prefs::getInt("GameMode"), 0);
    // After the quarter-final the next opponent is WinnersLevelA 1, after the semi-final
    // WinnersLevelB 1. The player stays at index 0 in both.
    for (const char* winners : {"WinnersLevelA_", "WinnersLevelB_"}) {
        record(true);
        open("TournamentWorld");
        tap("BtnStart");
        runFor(0.6);
        EXPECT_EQ(sceneName(), "GameWorld");
        EXPECT_EQ(Prefs::getInt("PlayerFlag"), Prefs::getInt(k(winners, 0)));
        EXPECT_EQ(Prefs::getInt("OpponentFlag"), Prefs::getInt(k(winners, 1)));
    }
}

TEST_F(TournamentTest, WinningTheFinalPaysThePrizeOnceThroughFinish) {
    Prefs::setInt("IsTournament", 2);
    Prefs::setInt("PlayerMoney", 120);
    open("TournamentLeagueMexico");
    // Each W wins the current round in place, so three of them take the stage from 0 to 3 without
    // reopening the scene.
    for (int stage = 0; stage < 3; ++stage) key(Key::W);
    ASSERT_EQ(Prefs::getInt(k("torunamentLevel_", "LeagueTow")), 3);
    EXPECT_EQ(captionOf("BtnStart"), "Finish");
    EXPECT_EQ(slotTexture("LevelD-0"), "flag-" + std::to_string(Prefs::getInt(k("WinnersLevelB_", 0, "LeagueTow"))));
    EXPECT_EQ(scene().find("BtnExit"), nullptr);
    key(Key::W);  // no development step past the final
    EXPECT_EQ(Prefs::getInt(k("torunamentLevel_", "LeagueTow")), 3);
    tap("BtnStart");
    runFor(0.25);
    tap("BtnStart");  // the lock has reopened while the first action still waits
    runFor(0.6);
    EXPECT_EQ(sceneName(), "Menu");
    // 120 plus one prize of 5000; a second payment from the repeated tap would give 10120.
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 5120);
    EXPECT_EQ(keysLeft("LeagueTow"), std::vector<std::string>{});
}

// The champion's screen: the cup, the prize counted into the wallet on screen and the confetti,
// all shown and over in a few seconds; the store is paid by "Finish" only. Any other end of a
// tournament shows none of it.
TEST_F(TournamentTest, TheChampionSeesTheCupThePrizeCountedAndConfetti) {
    // Looked up on every call, because each case opens the scene again and a kept pointer would
    // refer to the previous scene's object.
    auto celebration = [&] { return scene().find("ChampionCelebration")->getComponent<ChampionCelebration>(); };
    auto shown = [&](const char* name) {
        GameObject* o = scene().findIncludingInactive(name);
        return o && o->activeInHierarchy();
    };
    // Only stage 3 with a won result makes a champion. A lost final and wins in the earlier rounds
    // must show nothing.
    struct Case {
        int stage, result;
        bool champion;
    } cases[] = {{3, 1, true}, {3, 0, false}, {2, 1, false}, {1, 1, false}};
    for (const Case& c : cases) {
        // Set again for each case, since the champion's case ends by paying the prize into the
        // store.
        Prefs::setInt("PlayerMoney", 750);
        Prefs::setInt(k("torunamentLevel_"), c.stage);
        Prefs::setInt(k("TorunamentMatchResult_"), c.result);
        open("TournamentWorld");
        frames(1);
        EXPECT_EQ(shown("Trophy"), c.champion) << c.stage << "/" << c.result;
        EXPECT_EQ(shown("ChampionWallet"), c.champion) << c.stage << "/" << c.result;
        EXPECT_EQ(shown("Confetti"), c.champion) << c.stage << "/" << c.result;
        if (!c.champion) continue;
        EXPECT_EQ(celebration()->shownCoins(), 750);
        runFor(ChampionCelebration::countEnd + 0.1);
        EXPECT_EQ(celebration()->shownCoins(), 750 + TournamentManager::championPrize);
        EXPECT_EQ(scene().find("ChampionWallet-Coins")->getComponent<TextLabel>()->text, "5750");
        EXPECT_FALSE(shown("ChampionPrize")) << "the prize has reached the wallet";
        EXPECT_EQ(Prefs::getInt("PlayerMoney"), 750) << "paid by Finish, not by the show";
        // The clock already stands about 0.1 s past countEnd, so adding the difference ends just
        // past confettiEnd.
        runFor(ChampionCelebration::confettiEnd - ChampionCelebration::countEnd);
        EXPECT_FALSE(shown("Confetti")) << "the celebration is short";
        EXPECT_TRUE(shown("Trophy"));
        tap("BtnStart");
        runFor(0.6);
        EXPECT_EQ(Prefs::getInt("PlayerMoney"), 5750);
    }
}

TEST_F(TournamentTest, ThePrizeSaturatesAtTheLargestCoinCount) {
    // Ten below the limit, so adding 5000 in plain int arithmetic would overflow, which is
    // undefined in C++. The payment has to stop at INT_MAX.
    Prefs::setInt("PlayerMoney", INT_MAX - 10);
    Prefs::setInt(k("torunamentLevel_"), 3);
    Prefs::setInt(k("TorunamentMatchResult_"), 1);
    open("TournamentWorld");
    tap("BtnStart");
    runFor(0.6);
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), INT_MAX);
}

TEST_F(TournamentTest, LosingTheFinalCrownsTheOtherFinalist) {
    open("TournamentWorld");
    key(Key::W);
    key(Key::W);
    // Lost in the final, so the cup goes to WinnersLevelB 1, the team from the other half of the
    // bracket.
    key(Key::L);
    EXPECT_EQ(captionOf("BtnStart"), "Oh No!!");
    EXPECT_EQ(slotTexture("LevelD-0"), "flag-" + std::to_string(Prefs::getInt(k("WinnersLevelB_", 1))));
    EXPECT_TRUE(slotShown("LevelD-0"));
    tap("BtnStart");
    runFor(0.6);
    EXPECT_EQ(sceneName(), "Menu");
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 0);
    EXPECT_EQ(keysLeft(), std::vector<std::string>{});
}

TEST_F(TournamentTest, ExitForgetsTheTournamentAtOnceAndTheBackKeyKeepsIt) {
    open("TournamentWorld");
    key(Key::W);
    // Unlike the on-screen buttons, Escape changes the scene within the key press itself, so no
    // waiting is needed. The stage stays at 1 and the tournament can be resumed.
    key(Key::Escape);
    EXPECT_EQ(sceneName(), "Menu");
    EXPECT_EQ(Prefs::getInt(k("torunamentLevel_")), 1);
    open("TournamentWorld");
    tap("BtnExit");
    // Checked before the wait: the keys are gone as soon as the button is pressed, while the
    // return to the menu is still pending.
    EXPECT_EQ(keysLeft(), std::vector<std::string>{});
    runFor(0.6);
    EXPECT_EQ(sceneName(), "Menu");
}

TEST_F(TournamentTest, AStageOutsideZeroToThreeLeavesTheBracketInert) {
    // 4 and -1 are the nearest values on either side of the valid range. A won result is stored
    // with them, so a check that looked at the result alone would pay the prize.
    for (int stage : {4, -1, 1000}) {
        Prefs::setInt(k("torunamentLevel_"), stage);
        Prefs::setInt(k("TorunamentMatchResult_"), 1);
        open("TournamentWorld");
        EXPECT_EQ(captionOf("BtnStart"), "Start");
        EXPECT_FALSE(slotShown("LevelD-0"));
        EXPECT_TRUE(logged("[error] Tournament stage " + std::to_string(stage) +
                           " of WorldCup is outside 0..3; the bracket stays empty"));
        // Neither the development key nor the main button may act here: the scene, the stored
        // stage and the coins all stay as they are.
        key(Key::W);
        tap("BtnStart");
        runFor(0.6);
        EXPECT_EQ(sceneName(), "TournamentWorld");
        EXPECT_EQ(Prefs::getInt(k("torunamentLevel_")), stage);
        EXPECT_EQ(Prefs::getInt("PlayerMoney"), 0);
    }
}

TEST_F(TournamentTest, DevelopmentKeysAndTheBracketLog) {
    Prefs::setInt("PlayerFlag", 4);
    open("TournamentLeagueegypt");
    // A loss also raises the stage, to 1; the stored result 0 is what marks it as lost.
    key(Key::L);
    EXPECT_EQ(Prefs::getInt(k("torunamentLevel_", "LeagueOne")), 1);
    EXPECT_EQ(Prefs::getInt(k("TorunamentMatchResult_", "LeagueOne")), 0);
    EXPECT_EQ(captionOf("BtnStart"), "Exit");
    // R opens the same scene again and must not reset the stage.
    key(Key::R);
    EXPECT_EQ(sceneName(), "TournamentLeagueegypt");
    EXPECT_EQ(Prefs::getInt(k("torunamentLevel_", "LeagueOne")), 1);
    key(Key::P);
    EXPECT_TRUE(logged("[info] Team 0 Flag Index = 4"));
    // The player lost the first pair, so its winner is the team from slot 1.
    EXPECT_TRUE(logged("[info] Winners A 0 Flag Index = " +
                       std::to_string(Prefs::getInt(k("TournamentTeams_", 1, "LeagueOne")))));
    // No semi-final has been settled at stage 1, so the log prints 0 for its winner.
    EXPECT_TRUE(logged("[info] Winners B 1 Flag Index = 0"));
    // The other tournaments are untouched.
    for (const char* s : {"WorldCup", "LeagueTow", "LeagueTree"}) EXPECT_EQ(keysLeft(s), std::vector<std::string>{});
}

}  // namespace
}  // namespace discup::test
