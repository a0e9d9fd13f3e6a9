/*
 * Checks what happens when a match ends: the result picture and wording, the win reward, the
 * stored tournament progress and the buttons offered afterwards. Most tests go through endWith(),
 * which writes a score and calls manageGameFinishState() directly, while one lets the clock and a
 * late goal end the match together. Preferences set before the load choose the mode and the
 * tournament. The button tests then tap the end screen and follow extra time into a reloaded
 * scene, or the continue button into the tournament scene.
 */
#include <climits>
#include <string>

#include "localization/GameMultiLang.h"
#include "state/Coins.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {
namespace {

const char* const kContinueButtons[] = {"ContinueTournamentBtnWorld", "ContinueTournamentBtnLeagueegypt",
                                        "ContinueTournamentBtnLeagueMexico", "ContinueTournamentBtnLeagueWorldCupTow"};

class MatchEnd : public MatchWorld {
protected:
    // Loads a match, sets the score and ends it.
    void endWith(int playerGoals, int opponentGoals) {
        // The score has to be written after loading, because a new match starts its own record.
        loadMatch();
        liveMatch().playerGoals = playerGoals;
        liveMatch().opponentGoals = opponentGoals;
        liveMatch().gameIsFinished = true;
        manager().manageGameFinishState();
        frames(1);
    }
    bool shown(const char* name) { return object(name).activeInHierarchy(); }
    std::string picture() { return object("StatusTexture").getComponent<MeshRenderer>()->material.mainTexture; }
    // A finished tap on a button: press over it, release one frame later.
    void click(const std::string& name) {
        const glm::vec2 at = screenOf(position(name));
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, true, at); });
        frames(1, 1.0 / 60.0, [&] { InputState::get().mouseButton(0, false, at); });
    }
};

TEST_F(MatchEnd, ResultPictureRewardsTournamentKeysAndButtons) {
    // The picture is 0 or 1 for a win or loss against the computer, 2 or 3 for a win by player 1
    // or 2 in a two-player match, and 4 for a draw. Only a win against the computer pays, with one
    // win and 100 coins. A decided single-player tournament match writes its keys at once; a draw
    // leaves them to the continue button.
    struct Case {
        int mode, p, o, isTournament, type, isPenalty;
        const char* line;
        int picture, wins, money;
        // The suffix follows the tournament: IsTournament 1 gives WorldCup, while 2 picks by type,
        // 0 for LeagueOne, 1 for LeagueTow and, in the row with type 7, LeagueTree.
        const char* suffix;  // tournament keys written; null: none
        int result, level;
        const char* continueShown;  // null: none
        // Extra time is offered for a drawn single-player match that is not a shoot-out. Restart
        // is hidden in single-player tournament matches but stays in two-player ones, even with
        // IsTournament at 1.
        bool extraTime, restart;
    } cases[] = {
        {0, 3, 1, 0, 0, 0, "Player 1 is the winner!!", 0, 1, 100, nullptr, 0, 0, nullptr, false, true},
        {0, 11, 3, 0, 0, 0, "Player 1 is the winner!!", 0, 1, 100, nullptr, 0, 0, nullptr, false, true},
        {0, 1, 3, 1, 0, 0, "CPU is the winner!!", 1, 0, 0, "WorldCup", 0, 2, "ContinueTournamentBtnWorld", false,
         false},
        {0, 2, 0, 2, 0, 0, "Player 1 is the winner!!", 0, 1, 100, "LeagueOne", 1, 2, "ContinueTournamentBtnLeagueegypt",
         false, false},
        {0, 2, 0, 2, 1, 0, "Player 1 is the winner!!", 0, 1, 100, "LeagueTow", 1, 2,
         "ContinueTournamentBtnLeagueMexico", false, false},
        {0, 0, 1, 2, 7, 0, "CPU is the winner!!", 1, 0, 0, "LeagueTree", 0, 2, "ContinueTournamentBtnLeagueWorldCupTow",
         false, false},
        {0, 2, 2, 2, 1, 0, "(Single Player) We have a Draw!", 4, 0, 0, nullptr, 0, 0,
         "ContinueTournamentBtnLeagueMexico", true, false},
        {0, 2, 2, 0, 0, 0, "(Single Player) We have a Draw!", 4, 0, 0, nullptr, 0, 0, nullptr, true, true},
        {0, 2, 2, 0, 0, 1, "(Single Player) We have a Draw!", 4, 0, 0, nullptr, 0, 0, nullptr, false, true},
        {1, 2, 1, 0, 0, 0, "Player 1 is the winner!!", 2, 0, 0, nullptr, 0, 0, nullptr, false, true},
        {1, 0, 4, 1, 0, 0, "Player 2 is the winner!!", 3, 0, 0, nullptr, 0, 0, nullptr, false, true},
        {1, 1, 1, 0, 0, 0, "(Two-Player) We have a Draw!", 4, 0, 0, nullptr, 0, 0, nullptr, false, true},
    };
    for (const Case& c : cases) {
        // Wins and money add up in the store, so it is emptied for each row to start from zero.
        store->deleteAll();
        log.clear();
        Prefs::setInt("GameMode", c.mode);
        Prefs::setInt("IsTournament", c.isTournament);
        Prefs::setInt("TournamentType", c.type);
        Prefs::setInt("IsPenalty", c.isPenalty);
        // Levels start at 1, so an advance shows as 2 and a tournament that was not played still
        // shows 1.
        for (const char* s : {"WorldCup", "LeagueOne", "LeagueTow", "LeagueTree"})
            Prefs::setInt(std::string("torunamentLevel_") + s, 1);
        endWith(c.p, c.o);
        const std::string at = "mode " + std::to_string(c.mode) + " " + std::to_string(c.p) + "-" +
                               std::to_string(c.o) + " tournament " + std::to_string(c.isTournament) + "/" +
                               std::to_string(c.type);
        EXPECT_TRUE(logged("[info] GAME IS FINISHED.")) << at;
        EXPECT_TRUE(logged(std::string("[info] ") + c.line)) << at;
        EXPECT_TRUE(shown("GameStatusPlane")) << at;
        EXPECT_EQ(picture(), "result-" + std::to_string(c.picture)) << at;
        EXPECT_EQ(Prefs::getInt("PlayerWins"), c.wins) << at;
        EXPECT_EQ(Prefs::getInt("PlayerMoney"), c.money) << at;
        for (const char* s : {"WorldCup", "LeagueOne", "LeagueTow", "LeagueTree"}) {
            const bool written = c.suffix && std::string(c.suffix) == s;
            EXPECT_EQ(Prefs::hasKey(std::string("TorunamentMatchResult_") + s), written) << at << " " << s;
            if (written) {
                EXPECT_EQ(Prefs::getInt(std::string("TorunamentMatchResult_") + s), c.result) << at;
            }
            EXPECT_EQ(Prefs::getInt(std::string("torunamentLevel_") + s), written ? c.level : 1) << at << " " << s;
        }
        for (const char* b : kContinueButtons)
            EXPECT_EQ(shown(b), c.continueShown && std::string(c.continueShown) == b) << at << " " << b;
        EXPECT_EQ(shown("BtnExtraTime"), c.extraTime) << at;
        EXPECT_EQ(shown("RestartBtnSummary"), c.restart) << at;
    }
}

// The words over the result picture name the outcome, in the chosen language; the picture is the
// outcome's own.
TEST_F(MatchEnd, TheResultIsWordedOverItsPicture) {
    const struct {
        const char* language;
        int mode, p, o;
        int picture;
        const char* words;
    } cases[] = {
        {"en", 0, 2, 1, 0, "YOU WIN!"},
        {"en", 0, 0, 1, 1, "YOU LOSE"},
        {"en", 0, 1, 1, 4, "DRAW"},
        {"en", 1, 2, 1, 2, "PLAYER 1\nWINS!"},
        {"en", 1, 0, 3, 3, "PLAYER 2\nWINS!"},
        {"en", 1, 2, 2, 4, "DRAW"},
        {"de", 0, 2, 1, 0, "DU GEWINNST!"},
        {"fr", 1, 0, 3, 3, "LE JOUEUR 2\nGAGNE !"},
        {"ar", 0, 1, 1, 4, "تعادل"},
    };
    for (const auto& c : cases) {
        store->deleteAll();
        Prefs::setString("_language", c.language);
        // The reset follows the new language key, so that the wording does not stay in the
        // previous row's language.
        GameMultiLang::reset();
        Prefs::setInt("GameMode", c.mode);
        endWith(c.p, c.o);
        const std::string at = std::string(c.language) + " mode " + std::to_string(c.mode) + " " + std::to_string(c.p) +
                               "-" + std::to_string(c.o);
        EXPECT_EQ(picture(), "result-" + std::to_string(c.picture)) << at;
        EXPECT_EQ(text("StatusText"), c.words) << at;
        EXPECT_EQ(text("StatusText-Shadow"), c.words) << at;
    }
    // The chosen language must not carry over into later tests, so both the key and the loaded
    // language are dropped.
    store->deleteAll();
    GameMultiLang::reset();
}

TEST_F(MatchEnd, AWinIsPaidOnceAndTheWalletStopsAtTheInt32Maximum) {
    // A reward of 100 would pass the maximum by 50, so the balance is expected to stop at INT_MAX.
    Prefs::setInt("PlayerMoney", INT_MAX - 50);
    Prefs::setInt("PlayerWins", 4);
    Prefs::setInt("IsTournament", 1);
    loadMatch();
    // The 11th goal goes in 2 s before the final whistle: the clock ends the match during the goal
    // sequence, and the sequence reaches the goal limit at its end.
    runFor(177.9);
    ASSERT_FALSE(liveMatch().goalHappened);
    ASSERT_FALSE(liveMatch().gameIsFinished);
    // Ten goals are written by hand; the ball placed in the goal trigger then scores the eleventh.
    liveMatch().playerGoals = 10;
    GameObject& ball = *scene().findWithTag("ball");
    ball.getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
    ball.transform().setPosition(scene().findWithTag("opponentGoalTrigger")->transform().position());
    runFor(8.0);
    EXPECT_EQ(liveMatch().playerGoals, 11);
    EXPECT_EQ(countLogged("[info] GAME IS FINISHED."), 1);
    EXPECT_EQ(countLogged("[info] Player 1 is the winner!!"), 1);
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), INT_MAX);
    // The capped balance would hide a second payment, so the step from 4 to 5 wins is what proves
    // a single reward.
    EXPECT_EQ(Prefs::getInt("PlayerWins"), 5);
    EXPECT_EQ(Prefs::getInt("torunamentLevel_WorldCup"), 1);
}

TEST(Coins, ABalanceBelowZeroCountsAsZeroAndSumsStayInsideInt32) {
    // A stored -5000 counts as 0, so adding 100 gives 100; 30 minus 50 would be -20 and is held at
    // 0.
    struct Case {
        int stored, amount, expected;
    } cases[] = {
        {0, 100, 100}, {-5000, 100, 100}, {INT_MIN, 10, 10}, {INT_MAX - 50, 100, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX},
        {30, -50, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saturatingAdd(c.stored, c.amount), c.expected) << c.stored << " + " << c.amount;
}

TEST_F(MatchEnd, ExtraTimeReloadsTheSceneAndStartsFromTheDrawnScore) {
    endWith(2, 2);
    ASSERT_TRUE(shown("BtnExtraTime"));
    click("BtnExtraTime");
    EXPECT_TRUE(liveMatch().exrtatime);
    // The drawn score is carried across the reload here and becomes the new period's starting
    // score, 2-2.
    EXPECT_EQ(liveMatch().playerGoalsExtra, 2);
    frames(1);
    EXPECT_FALSE(liveMatch().gameIsFinished) << "a new period has begun";
    EXPECT_FALSE(shown("GameStatusPlane"));
    EXPECT_EQ(liveMatch().playerGoals, 2);
    EXPECT_EQ(liveMatch().opponentGoals, 2);
    EXPECT_EQ(text("PlayerGoalsText"), "2");
    EXPECT_EQ(text("TimeText"), "03 : 00");
    EXPECT_EQ(countLogged("[info] (Single Player) We have a Draw!"), 2);
    EXPECT_EQ(Prefs::getInt("PlayerMoney"), 0);
}

TEST_F(MatchEnd, ContinueButtonRecordsADrawAsOneLossShowsAnAdvertAndLeavesHalfASecondLater) {
    SceneManager::registerScene("TournamentLeagueMexico", [](Scene&) {});
    Prefs::setInt("IsTournament", 2);
    Prefs::setInt("TournamentType", 1);
    endWith(1, 1);
    // A draw alone writes no result; the tap on continue records it as a loss, with result 0 and
    // the level going from a missing key to 1.
    EXPECT_FALSE(Prefs::hasKey("TorunamentMatchResult_LeagueTow"));
    click("ContinueTournamentBtnLeagueMexico");
    EXPECT_EQ(Prefs::getInt("TorunamentMatchResult_LeagueTow"), 0);
    EXPECT_EQ(Prefs::getInt("torunamentLevel_LeagueTow"), 1);
    EXPECT_TRUE(logged("[info] Ad mediation: show interstitial"));
    runFor(0.25);  // the press animation is over: a second tap is read
    click("ContinueTournamentBtnLeagueMexico");
    EXPECT_EQ(Prefs::getInt("torunamentLevel_LeagueTow"), 1) << "the draw is one loss, however often it is tapped";
    EXPECT_EQ(SceneManager::activeSceneName(), "GameWorld");
    // By now 0.25 s, two click frames of 1/60 s and another 0.25 s have passed since the first
    // tap, about 0.53 s, which is just over the half second before leaving.
    runFor(0.25);
    EXPECT_EQ(SceneManager::activeSceneName(), "TournamentLeagueMexico");

    // After a decided match the continue button writes nothing more.
    store->deleteAll();
    Prefs::setInt("IsTournament", 1);
    // endWith() already writes result 1 and moves the level from a missing key to 1, so a level of
    // 2 after the tap would mean the win was counted twice.
    endWith(3, 0);
    click("ContinueTournamentBtnWorld");
    EXPECT_EQ(Prefs::getInt("TorunamentMatchResult_WorldCup"), 1);
    EXPECT_EQ(Prefs::getInt("torunamentLevel_WorldCup"), 1);
    runFor(0.6);
    EXPECT_TRUE(logged("[error] Scene 'TournamentWorld' couldn't be loaded because it does not exist in this build"));
    EXPECT_EQ(SceneManager::activeSceneName(), "GameWorld") << "an unknown scene keeps the match";
}

}  // namespace
}  // namespace discup::test
