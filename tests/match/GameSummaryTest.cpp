/*
 * Checks the end-of-match summary: both flags and the paired statistics. The tests store the team
 * choices, load a match and call manageGameFinishState(), then read the summary objects one frame
 * later. Counters have to be written between loading and finishing, since a loaded match starts
 * its statistics afresh and the summary is filled only once.
 */
#include "tests/support/MatchWorld.h"

namespace discup::test {
namespace {

using GameSummary = MatchWorld;

TEST_F(GameSummary, ShowsBothFlagsAndTheStatisticsOfTheMatchJustPlayed) {
    // Outside a tournament (0) the second flag comes from Player2Flag, 12; with IsTournament at 1
    // or 2 it comes from OpponentFlag, 40.
    struct Case {
        int isTournament;
        const char* p2Flag;
    } cases[] = {{0, "flag-12"}, {1, "flag-40"}, {2, "flag-40"}};
    for (const Case& c : cases) {
        store->deleteAll();
        Prefs::setInt("IsTournament", c.isTournament);
        Prefs::setInt("PlayerFlag", 5);
        Prefs::setInt("Player2Flag", 12);
        Prefs::setInt("OpponentFlag", 40);  // a bracket's opponent
        loadMatch();
        liveMatch().playerGoals = 3;
        liveMatch().opponentGoals = 1;
        liveMatch().playerShoots = 7;
        liveMatch().opponentShoots = 6;
        liveMatch().playerPasses = 2;
        liveMatch().opponentPasses = 0;
        liveMatch().playerShootToGate = 4;
        liveMatch().opponentShootToGate = 1;
        manager().manageGameFinishState();
        frames(1);
        EXPECT_EQ(object("SummaryP1Flag").getComponent<MeshRenderer>()->material.mainTexture, "flag-5");
        EXPECT_EQ(object("SummaryP2Flag").getComponent<MeshRenderer>()->material.mainTexture, c.p2Flag)
            << "IsTournament " << c.isTournament;
        const std::pair<const char*, const char*> rows[] = {
            {"Goals", "3|1"}, {"Shots", "7|6"}, {"Passes", "2|0"}, {"Shots to goal", "4|1"}};
        for (auto [row, values] : rows) {
            const std::string base = std::string("Summary-") + row;
            EXPECT_EQ(text(base + "-P1") + "|" + text(base + "-P2"), values) << row;
        }
        // A change after the summary is filled must not reach it, so the text stays at 3 and not
        // 9.
        liveMatch().playerGoals = 9;
        frames(1);
        EXPECT_EQ(text("Summary-Goals-P1"), "3") << "filled once";
    }
}

TEST_F(GameSummary, AMatchWithoutFlicksShowsZerosAndABadStoredTeamKeepsTheFlag) {
    // 77 has no picture, so the flag object keeps flag-1 and an error is logged.
    Prefs::setInt("Player2Flag", 77);
    loadMatch();
    manager().manageGameFinishState();
    frames(1);
    for (const char* row : {"Shots", "Passes", "Shots to goal"})
        for (const char* side : {"-P1", "-P2"})
            EXPECT_EQ(text(std::string("Summary-") + row + side), "0") << row << side;
    EXPECT_EQ(object("SummaryP2Flag").getComponent<MeshRenderer>()->material.mainTexture, "flag-1");
    EXPECT_TRUE(logged("[error] Stored Player2Flag 77 has no flag picture"));
}

}  // namespace
}  // namespace discup::test
