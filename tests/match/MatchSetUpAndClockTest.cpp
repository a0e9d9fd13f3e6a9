/*
 * Checks how stored choices shape a new match and how its clocks run from there. The set-up tests
 * write preferences, call loadMatch() and read the live record, the manager and the tagged units.
 * The clock tests then advance simulated time to follow the match clock, the shot clocks that pass
 * the turn, and pausing. Values that outlive a match, such as its length and the extra-time score,
 * sit in MatchRecord::carry(), so the order of loads within a test matters.
 */
#include "platform/audio/Audio.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {
namespace {

using MatchSetUp = MatchWorld;

TEST_F(MatchSetUp, FreshInstallPlaysOnePlayerThreeMinutesWithTeamClocks) {
    loadMatch();
    EXPECT_EQ(liveMatch().gameMode, 0);
    EXPECT_EQ(liveMatch().gameTimer, 180.0f);
    EXPECT_FALSE(liveMatch().isPenaltyKick);
    EXPECT_EQ(liveMatch().round, 1);
    EXPECT_TRUE(liveMatch().playersTurn);
    EXPECT_FALSE(liveMatch().opponentsTurn);
    // Team 0 has time rating 9; a missing "Player2Flag" is team 0 too.
    EXPECT_EQ(manager().p1ShootTime, 24.0f);
    EXPECT_EQ(manager().p2ShootTime, 24.0f);
    EXPECT_TRUE(logged("[info] P1 shoot time: 24 // P2 shoot time: 24"));
    EXPECT_EQ(scene().findAllWithTag("Player").size(), 5u);
    EXPECT_EQ(scene().findAllWithTag("Opponent").size(), 5u);
    EXPECT_TRUE(scene().findAllWithTag("Player_2").empty());
    EXPECT_FALSE(object("P2-newFormationButton").activeSelf());
    EXPECT_FALSE(object("GameStatusPlane").activeSelf());
    EXPECT_TRUE(object("RestartBtnSummary").activeSelf());
    EXPECT_EQ(manager().ball, scene().findWithTag("ball"));
    EXPECT_EQ(manager().ballStartingPosition, glm::vec3(0.0f, -0.81f, -0.7f));
}

TEST_F(MatchSetUp, StoredChoicesAndTheirDefaults) {
    struct Case {
        int gameTime;
        int player2Flag;
        float expectedTimer;
        // The shot clock lasts 15 s plus the team's time rating: 10 gives 25, 6 gives 21 and 7
        // gives 22.
        float expectedP2Clock;
    } cases[] = {
        {0, 5, 180, 25},   // team 5: time 10
        {1, 13, 300, 21},  // team 13: time 6
        {2, 99, 480, 22},  // off the table: default row, time 7
        {7, 1, 480, 23},   // an unknown length keeps the previous match's
    };
    // The rows depend on their order and the store is not cleared between them: GameTime 7 is
    // unknown, so the last row keeps the 480 s set by the row before it.
    for (const Case& c : cases) {
        Prefs::setInt("GameTime", c.gameTime);
        Prefs::setInt("Player2Flag", c.player2Flag);
        loadMatch();
        EXPECT_EQ(liveMatch().gameTimer, c.expectedTimer) << "GameTime " << c.gameTime;
        EXPECT_EQ(manager().p2ShootTime, c.expectedP2Clock) << "Player2Flag " << c.player2Flag;
    }
}

TEST_F(MatchSetUp, AnUnknownLengthBeforeAnyMatchPlaysThreeMinutesNotNone) {
    // Without this reset the length of an earlier match could be kept instead of the three-minute
    // fallback.
    MatchRecord::carry() = MatchCarry{};  // as the program starts
    Prefs::setInt("GameTime", 7);
    loadMatch();
    runFor(1.0);
    EXPECT_EQ(liveMatch().gameTimer, 180.0f);
    EXPECT_FALSE(liveMatch().gameIsFinished);
    EXPECT_EQ(text("TimeText"), "02 : 59");
}

TEST_F(MatchSetUp, WithoutAStoreTheMatchPlaysOnOneInMemory) {
    Prefs::use(nullptr);
    loadMatch();
    EXPECT_TRUE(logged("[error] No preference store: the match plays on one in memory"));
    runFor(1.0);
    EXPECT_EQ(text("TimeText"), "02 : 59");
    liveMatch().playerGoals = 1;
    manager().manageGameFinishState();  // a win's reward goes to the match's own store
    EXPECT_TRUE(logged("[info] Player 1 is the winner!!"));
    // Prefs was given no store here, so the reward is read through the store the match itself
    // holds.
    EXPECT_EQ(liveMatch().setup.store->getInt("PlayerMoney"), 100);
}

TEST_F(MatchSetUp, TwoPlayerMatchHidesTheComputerSide) {
    Prefs::setInt("GameMode", 1);
    loadMatch();
    EXPECT_EQ(liveMatch().gameMode, 1);
    EXPECT_TRUE(scene().findAllWithTag("Opponent").empty());
    EXPECT_EQ(scene().findAllWithTag("Player_2").size(), 5u);
    EXPECT_EQ(scene().findWithTag("opponentAI"), nullptr);
    EXPECT_EQ(manager().cpuTeam.size(), 5u);
    EXPECT_TRUE(object("P2-newFormationButton").activeSelf());
}

TEST_F(MatchSetUp, PenaltyShootOutIsRecognisedByStoredChoiceOrSceneName) {
    // A set IsPenalty is enough by itself. Otherwise the scene name has to fit PenaltyMode: 0 goes
    // with PenaltyWorld, and 1 with the scene of the stored league, where 2 means
    // PenaltyLeagueMexico. Mode 3 does not fit PenaltyWorld, so that row is an ordinary match.
    struct Case {
        const char* scene;
        int isPenalty, penaltyMode, league;
        bool expected;
    } cases[] =
        {
            {"GameWorld", 0, 0, 0, false},          {"GameWorld", 1, 0, 0, true},
            {"PenaltyWorld", 0, 0, 0, true},        {"PenaltyLeagueMexico", 0, 1, 2, true},
            {"PenaltyLeagueegypt", 0, 1, 2, false},  // the stored league names another scene
            {"PenaltyLeagueegypt", 1, 1, 2, true},  {"PenaltyWorld", 0, 3, 0, false},
        };
    for (const char* name : {"PenaltyWorld", "PenaltyLeagueMexico", "PenaltyLeagueegypt"})
        SceneManager::registerScene(name, [](Scene& s) { buildMatchScene(s, matchThemes()[3]); });
    for (const Case& c : cases) {
        Prefs::setInt("IsPenalty", c.isPenalty);
        Prefs::setInt("PenaltyMode", c.penaltyMode);
        Prefs::setInt("PenaltyModeLeague", c.league);
        loadMatch(c.scene);
        EXPECT_EQ(liveMatch().isPenaltyKick, c.expected)
            << c.scene << " IsPenalty " << c.isPenalty << " PenaltyMode " << c.penaltyMode << " league " << c.league;
    }
}

using MatchClock = MatchWorld;

TEST_F(MatchClock, CountsDownInWholeSecondsAndEndsInTheFrameThatReachesTheLength) {
    loadMatch();
    runFor(0.2);
    EXPECT_EQ(text("TimeText"), "03 : 00");
    runFor(0.8);
    EXPECT_EQ(text("TimeText"), "02 : 59");
    EXPECT_EQ(manager().remainingTime, "02 : 59");

    liveMatch().gameTimer = 5.0f;  // a short match, so that the end comes soon
    ASSERT_TRUE(runUntil([] { return liveMatch().gameIsFinished; }, 6.0));
    const float t = Time::timeSinceLevelLoad();
    EXPECT_GE(t, 5.0f);
    // The finish may come at most a frame and a half late at 60 frames a second, so the window is
    // 5.0 to 5.025 s.
    EXPECT_LT(t, 5.0f + 1.5f / 60.0f);
    EXPECT_EQ(text("TimeText"), "00 : 00");
    runFor(1.0);
    // A further second of play must not finish the match again or take the clock below zero.
    EXPECT_EQ(countLogged("[info] GAME IS FINISHED."), 1);
    EXPECT_EQ(text("TimeText"), "00 : 00");
}

TEST_F(MatchClock, StandsStillWhilePaused) {
    loadMatch();
    runFor(2.0);
    const std::string clock = text("TimeText");
    const float bar = manager().p1TimeBarCurrentScale;
    Time::setTimeScale(0.0f);
    runFor(3.0);
    EXPECT_EQ(text("TimeText"), clock);
    EXPECT_EQ(manager().p1TimeBarCurrentScale, bar);
    // The bar has to move again afterwards; otherwise a bar that stood still the whole time would
    // pass the paused check.
    Time::setTimeScale(1.0f);
    runFor(1.0);
    EXPECT_LT(manager().p1TimeBarCurrentScale, bar);
}

TEST_F(MatchClock, AnExpiredShotClockPassesTheMoveWithBothClocksFull) {
    loadMatch();
    GlobalGameManager& m = manager();
    // Team clocks last 24 s on a fresh store, so 25 s is enough to see the first one run out.
    ASSERT_TRUE(runUntil([&] { return m.p1TimeBarCurrentScale <= 0.0f; }, 25.0));
    EXPECT_NEAR(Time::timeSinceLevelLoad(), m.p1ShootTime, 0.05);
    EXPECT_TRUE(liveMatch().playersTurn) << "the expiry is seen at the start of the next frame";
    EXPECT_EQ(m.p2TimeBarCurrentScale, 1.0f) << "the waiting side's clock is held full";
    frames(1);
    EXPECT_TRUE(liveMatch().opponentsTurn);
    EXPECT_EQ(liveMatch().round, 2);
    EXPECT_FALSE(liveMatch().humanMayFlick);
    EXPECT_FALSE(liveMatch().computerMayFlick)
        << "handed out at the round start and taken by the computer in the same frame";
    EXPECT_EQ(m.p1TimeBarCurrentScale, 1.0f);
    EXPECT_EQ(object("P1TimeBar").transform().localScale(), glm::vec3(1.0f));
    frames(30);
    EXPECT_LT(object("P2TimeBar").transform().localScale().x, 1.0f);
    EXPECT_EQ(object("P1TimeBar").transform().localScale().x, 1.0f);
}

TEST_F(MatchClock, TwoPlayersMayFlickInEitherTurn) {
    Prefs::setInt("GameMode", 1);
    loadMatch();
    EXPECT_TRUE(liveMatch().playersTurn);
    EXPECT_TRUE(liveMatch().humanMayFlick);
    // The argument is the side whose turn is over: 1 hands play to side 2, and 2 hands it back.
    manager().setNewRound(1);
    EXPECT_TRUE(liveMatch().opponentsTurn);
    EXPECT_TRUE(liveMatch().humanMayFlick);
    manager().setNewRound(2);
    EXPECT_TRUE(liveMatch().playersTurn);
    EXPECT_TRUE(liveMatch().humanMayFlick);
}

TEST_F(MatchClock, PenaltyClockShowsNinetyMinutesAndTheBarsNeverMove) {
    Prefs::setInt("IsPenalty", 1);
    loadMatch();
    // Thirty seconds is longer than a 24 s shot clock, so a running one would have passed the turn
    // by now.
    runFor(30.0);
    EXPECT_EQ(text("TimeText"), "90 : 00");
    EXPECT_TRUE(liveMatch().playersTurn);
    EXPECT_FALSE(liveMatch().gameIsFinished);
}

TEST_F(MatchClock, ExtraTimeStartsFromTheCarriedScore) {
    loadMatch();
    liveMatch().playerShoots = 4;
    // The carried values have to be set before the load, which uses up the flag: exrtatime is
    // false afterwards, while the goals stay stored.
    MatchRecord::carry().extraTime = true;  // as the end screen's extra-time button leaves it
    MatchRecord::carry().extraTimeGoals = {2, 2};
    loadMatch();
    EXPECT_EQ(text("PlayerGoalsText"), "2");
    EXPECT_EQ(text("OpponentGoalsText"), "2");
    EXPECT_EQ(liveMatch().playerGoals, 2);
    EXPECT_EQ(liveMatch().opponentGoals, 2);
    EXPECT_FALSE(liveMatch().exrtatime);
    EXPECT_EQ(liveMatch().playerShoots, 0) << "statistics start again";
    liveMatch().playerGoals = 3;
    frames(1);
    EXPECT_EQ(text("PlayerGoalsText"), "3");

    loadMatch();  // a further match keeps the carried values but not the flag's effect
    EXPECT_EQ(liveMatch().playerGoals, 0);
    EXPECT_EQ(liveMatch().playerGoalsExtra, 2);
}

TEST_F(MatchClock, CrowdChantsFollowEachOtherAtFifteenToThirtyFourSeconds) {
    AudioSystem::clearHistory();
    loadMatch();
    runFor(120.0);
    int chants = 0;
    // rfind with position 0 matches only at the start of the name, so the comparison adds 1 for a
    // name beginning with "chant-".
    for (const std::string& name : AudioSystem::history()) chants += name.rfind("chant-", 0) == 0;
    // In whole numbers, gaps of at most 34 s give at least 120 / 35 + 1 = 4 chants, and gaps of at
    // least 15 s give at most 120 / 15 + 1 = 9.
    EXPECT_GE(chants, 120 / 35 + 1);
    EXPECT_LE(chants, 120 / 15 + 1);
}

}  // namespace
}  // namespace discup::test
