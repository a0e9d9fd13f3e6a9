/*
 * Checks Match as a value: one test copies a half-played match and changes the copy, the other
 * opens turns and takes flicks on fresh matches. Equality is checked beside the JSON that dumpOf()
 * gets from dumpState(), so a field shared between copies, or a dump that read some other
 * instance, would show.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "state/Match.h"

namespace discup {
namespace {

// Each call starts from a new empty object, so comparing two dumps compares just what dumpState()
// wrote for each match.
nlohmann::json dumpOf(const Match& m) {
    nlohmann::json state = nlohmann::json::object();
    m.dumpState(state);
    return state;
}

TEST(MatchValue, ACopyIsTheSameMatchAndGoesItsOwnWay) {
    Match played;
    played.playerGoals = 2;
    played.round = 2;
    played.playerDestination = {1.0f, 2.0f, -0.5f};
    played.p2ResultArray = {1, 0};
    Match copy = played;
    EXPECT_EQ(copy, played);
    EXPECT_EQ(dumpOf(copy), dumpOf(played)) << "the dump reads the instance it is given";

    ++copy.opponentGoals;
    EXPECT_NE(copy, played);
    EXPECT_EQ(dumpOf(played)["opponentGoals"], 0);
    EXPECT_EQ(dumpOf(copy)["opponentGoals"], 1);
    EXPECT_EQ(dumpOf(played)["playerDestination"], nlohmann::json::array({1.0f, 2.0f, -0.5f}));
    EXPECT_EQ(dumpOf(Match{}).size(), 32u) << "every dumped field once, also of a fresh match";
}

TEST(MatchValue, TurnPermissionFollowsTheTurnAndWhoPlaysEachSide) {
    struct Case {
        int gameMode;
        int round;          // odd side 1, even side 2
        bool side1, side2;  // mayFlick after the turn opens
    } cases[] = {{0, 1, true, false}, {0, 2, false, true}, {1, 1, true, false}, {1, 2, false, true}};
    // Each case gets a new Match, as flickTaken() uses up the permission that openTurn() gave.
    // Round 1 makes playersTurn true and round 2 makes it false, in both modes alike.
    for (const Case& c : cases) {
        Match m;
        m.gameMode = c.gameMode;
        m.playersTurn = c.round % 2 == 1;
        m.opponentsTurn = !m.playersTurn;
        m.openTurn();
        EXPECT_EQ(m.mayFlick(Side::One), c.side1) << "mode " << c.gameMode << " round " << c.round;
        EXPECT_EQ(m.mayFlick(Side::Two), c.side2) << "mode " << c.gameMode << " round " << c.round;
        const Side mover = c.side1 ? Side::One : Side::Two;
        m.flickTaken(mover);
        EXPECT_FALSE(m.mayFlick(mover)) << "one flick a turn; mode " << c.gameMode << " round " << c.round;
        EXPECT_FALSE(m.mayFlick(otherSide(mover))) << "mode " << c.gameMode << " round " << c.round;
    }
}

}  // namespace
}  // namespace discup
