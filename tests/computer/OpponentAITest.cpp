/*
 * Tests the computer side's turn: how it lines up, when it flicks, which disc it takes, where it
 * aims and how hard it hits. Match tests write the stored settings first, then load the match, let
 * the opening moves finish, hand over the move and run the clock. Their results come from the live
 * match's counters and from the log, so the wording of the shot line matters: if it changes, the
 * helpers find no shot. Choice of disc, aim and impulse are also checked directly through static
 * OpponentAI functions with hand-worked positions.
 */
#include <glm/geometric.hpp>

#include "computer/OpponentUnitController.h"
#include "teams/FormationManager.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {
namespace {

class Computer : public MatchWorld {
protected:
    // Loads GameWorld and waits until the opening moves are over.
    void ready() {
        loadMatch();
        runFor(1.2);
    }
    // Hands the move to the computer, as when side 1's shot clock runs out.
    void giveComputerTheMove() { manager().setNewRound(1); }
    // Counts over the whole log, so a test that plays several turns must clear the log if it wants
    // the count of one turn.
    int shots() {
        int n = 0;
        for (const auto& l : log) n += l.find(" shot the ball with a power of ") != std::string::npos;
        return n;
    }
    std::string lastShot() {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->find(" shot the ball with a power of ") != std::string::npos) return *it;
        return "";
    }
    // The impulse of the last computer flick, read from its log line.
    float lastPower() {
        // With no shot logged the line is empty and the result is -1, which no real impulse length
        // can equal. std::stof stops at the first character that is not part of the number, so
        // text after it does no harm.
        const std::string line = lastShot();
        const std::string marker = " shot the ball with a power of ";
        const auto at = line.find(marker);
        return at == std::string::npos ? -1.0f : std::stof(line.substr(at + marker.size()));
    }
    // The line has to start with `prefix`, so callers include the "[info] " tag. The search runs
    // from the newest line back and gives -1 when none matches.
    float lastNumberAfter(const std::string& prefix) {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->rfind(prefix, 0) == 0) return std::stof(it->substr(prefix.size()));
        return -1.0f;
    }
    void place(GameObject& disc, float x, float y) {
        disc.getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
        disc.transform().setPosition({x, y, -0.5f});
    }
    bool ringShown(int n) {
        return object("Opponent-Player-" + std::to_string(n) + "-Ring").getComponent<MeshRenderer>()->enabled();
    }
};

TEST_F(Computer, ATournamentOpponentPlaysWithTheRatingsOfTheTeamTheBracketDrew) {
    // The last configuration screen left team 0 (power 10, time 9) under "Player2Flag".
    struct Case {
        int isTournament;
        int opponentFlag;  // the team drawn in the bracket
        // Side 2's clock in these cases is the team's time rating plus 15: 9 gives 24, 6 gives 21
        // and 10 gives 25.
        const char* clocks;
        float power;  // 40 × (1 + power / 35) × 0.82
    } cases[] = {
        {1, 10, "P1 shoot time: 24 // P2 shoot time: 24", 39.36f},   // team 10: power 7, time 9
        {2, 13, "P1 shoot time: 24 // P2 shoot time: 21", 40.297f},  // team 13: power 8, time 6
        {1, 5, "P1 shoot time: 24 // P2 shoot time: 25", 41.234f},   // team 5: power 9, time 10
        {0, 13, "P1 shoot time: 24 // P2 shoot time: 24", 42.171f},  // no tournament: "Player2Flag"'s team 0
    };
    for (const Case& c : cases) {
        // All three keys are written in every pass, so nothing carries over from the case before,
        // and clearing the log ties the clock line to this match.
        Prefs::setInt("Player2Flag", 0);
        Prefs::setInt("IsTournament", c.isTournament);
        Prefs::setInt("OpponentFlag", c.opponentFlag);
        log.clear();
        ready();
        EXPECT_TRUE(logged(std::string("[info] ") + c.clocks))
            << "tournament " << c.isTournament << " drew " << c.opponentFlag;
        giveComputerTheMove();
        runFor(1.5);
        EXPECT_NEAR(lastPower(), c.power, 1e-3f) << "tournament " << c.isTournament << " drew " << c.opponentFlag;
    }
}

TEST_F(Computer, LinesUpNamedAndDressedInItsStoredFormationOnTheFarHalf) {
    struct Case {
        int flag, formation;  // -1: no key stored
        const char* expectedFlag;
        // Missing keys and values out of range, such as 99 and 9, both fall back to flag-1 and
        // formation 0.
        int expectedFormation;
    } cases[] = {{-1, -1, "flag-1", 0}, {30, 2, "flag-30", 2}, {99, 9, "flag-1", 0}};
    for (const Case& c : cases) {
        store->deleteAll();
        if (c.flag >= 0) Prefs::setInt("OpponentFlag", c.flag);
        if (c.formation >= 0) Prefs::setInt("OpponentFormation", c.formation);
        ready();
        ASSERT_EQ(computer().myTeam.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            GameObject& disc = *computer().myTeam[static_cast<std::size_t>(i)];
            EXPECT_EQ(disc.name(), "Opponent-Player-" + std::to_string(i + 1));
            EXPECT_EQ(disc.getComponent<OpponentUnitController>()->unitIndex, i + 1);
            EXPECT_EQ(
                disc.transform().children().front()->gameObject().getComponent<MeshRenderer>()->material.mainTexture,
                c.expectedFlag);
            // Formation spots are given for side 1's half; negating x mirrors them to the
            // computer's half, and y stays as it is.
            glm::vec3 want = FormationManager::getPositionInFormation(c.expectedFormation, i);
            want.x = -want.x;
            EXPECT_NEAR(glm::distance(disc.transform().position(), want), 0.0f, 1e-4f)
                << "flag " << c.flag << " unit " << i;
        }
    }
}

TEST_F(Computer, FlicksOneSecondIntoItsTurnCountsAShotAndHandsTheMoveBack) {
    ready();
    EXPECT_FALSE(ringShown(1));
    giveComputerTheMove();
    frames(1);
    // The flag is already down one frame into the turn, although the flick itself is still about a
    // second away.
    EXPECT_FALSE(liveMatch().computerMayFlick);
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(ringShown(n)) << n;
    // One frame plus 0.95 s is about 0.97 s, still short of the flick; the 0.1 s after it ends at
    // about 1.07 s. The two checks together pin the delay to one second.
    runFor(0.95);
    EXPECT_EQ(shots(), 0);
    runFor(0.1);
    EXPECT_EQ(shots(), 1);
    EXPECT_EQ(liveMatch().opponentShoots, 1);
    EXPECT_EQ(liveMatch().opponentPasses, 0);
    EXPECT_TRUE(liveMatch().shootHappened);
    runFor(1.7);  // watched 1.1 s, then 0.5 s
    // About 2.77 s of the turn have passed. A flick at 1 s followed by 1.6 s of watching ends at
    // about 2.6 s, so side 1 has the move again.
    EXPECT_TRUE(liveMatch().playersTurn);
    EXPECT_FALSE(ringShown(1));
    EXPECT_EQ(shots(), 1) << "one flick per turn";
}

TEST_F(Computer, ChoosesTheClosestDiscMoreThanOneAndAHalfBehindTheBall) {
    ready();
    auto& team = computer().myTeam;
    const glm::vec3 ball{0.0f, 0.0f, -0.5f};
    struct Case {
        const char* what;
        glm::vec2 at[5];
        int expected;  // index in myTeam, -1 none
    } cases[] = {
        {"a tie goes to the later disc", {{-8, 0}, {3, 1}, {-8, 2}, {3, -1}, {-8, 4}}, 3},
        {"exactly 1.5 behind is not behind", {{1.5f, 0}, {-8, 1}, {-8, 2}, {-8, 3}, {-8, 4}}, -1},
        {"the nearest wins whatever its place", {{2, 0}, {9, 1}, {6, 2}, {-1, 0}, {14, 4}}, 0},
    };
    // Behind the ball means at a larger x, since the computer attacks toward -x. In the tie, discs
    // 1 and 3 are both √10 from the ball and the later one wins. In the last case the disc at x =
    // -1 is nearest of all but stands in front, so the one at x = 2 is taken.
    for (const Case& c : cases) {
        for (int i = 0; i < 5; ++i) place(*team[static_cast<std::size_t>(i)], c.at[i].x, c.at[i].y);
        float distance = 0.0f;
        GameObject* got = OpponentAI::closestBehindBall(team, ball, distance);
        GameObject* want = c.expected < 0 ? nullptr : team[static_cast<std::size_t>(c.expected)];
        EXPECT_EQ(got, want) << c.what;
    }
}

TEST_F(Computer, WithNoDiscBehindTheBallARandomDiscShoots) {
    ready();
    GameObject& ball = *scene().findWithTag("ball");
    ball.getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
    ball.transform().setPosition({15.0f, 6.5f, -0.5f});  // behind every computer disc
    giveComputerTheMove();
    runFor(1.1);
    ASSERT_EQ(shots(), 1);
    // The disc is picked at random, so the check accepts whichever computer disc made the shot.
    EXPECT_EQ(lastShot().rfind("[info] Opponent-Player-", 0), 0u) << lastShot();
    // A missing log line gives -1, so the lower bound also fails when the coefficient was not
    // logged at all.
    const float coef = lastNumberAfter("[info] distanceCoef: ");
    EXPECT_GE(coef, 2.0f);
    EXPECT_LE(coef, 4.0f);
}

TEST_F(Computer, AimsOnTheBallOrBesideItByTheShootersSidewaysOffset) {
    EXPECT_EQ(OpponentAI::aimOffset(1.0f, 1.0f), 1.0f / 2.5f);
    struct Offset {
        float absYDiff, s, expected;
    } offsets[] = {
        {0.6f, 1, 0.4f},    {1.0f, 1, 0.4f},   {1.01f, 1, 0.5f}, {2.0f, 1, 0.5f},
        {2.01f, 1, 0.625f}, {3.0f, 1, 0.625f}, {3.01f, 1, 0.8f}, {7.0f, 2, 1.6f},
    };
    // The offset is `s` divided by 2.5, 2, 1.6 or 1.25 as the sideways distance grows past 1, 2
    // and 3. Each limit belongs to the lower band: 1.0 gives 0.4 and 1.01 gives 0.5. The last row
    // shows the scaling, 2 / 1.25 = 1.6.
    for (const Offset& o : offsets)
        EXPECT_FLOAT_EQ(OpponentAI::aimOffset(o.absYDiff, o.s), o.expected) << "|yDiff| " << o.absYDiff << " s " << o.s;

    const glm::vec3 ball{0.0f, 0.0f, -0.5f}, goal{-16.0f, 0.0f, -0.5f};
    struct Aim {
        const char* what;
        glm::vec3 shooter;
        glm::vec3 expected;
    } aims[] = {
        {"level with the ball within 0.5", {2, 0.5f, -0.5f}, ball},
        {"on the line from the goal through the ball", {4.8f, 0.0f, -0.5f}, ball},
        {"yDiff 1.0 beside the line", {2, 1.0f, -0.5f}, {0, -0.4f, -0.5f}},
        {"yDiff 1.01", {2, 1.01f, -0.5f}, {0, -0.5f, -0.5f}},
        {"yDiff -3.5", {2, -3.5f, -0.5f}, {0, 0.8f, -0.5f}},
    };
    // The aim moves to the side of the ball away from the shooter: a shooter at y = 1.0 aims at y
    // = -0.4, one at y = -3.5 aims at y = 0.8. The first shooter is about 14 degrees off the goal
    // line through the ball, so it is the 0.5 limit that gives it the ball's centre.
    for (const Aim& a : aims) {
        const glm::vec3 got = OpponentAI::aimPoint(a.shooter, ball, goal, 1.0f);
        EXPECT_NEAR(glm::distance(got, a.expected), 0.0f, 1e-5f) << a.what;
    }
    // Within 10 degrees of the line to the goal the ball centre is the aim, however far to the side.
    const glm::vec3 farSide{8.0f, 4.0f, -0.5f};
    // This shooter ends up about 1.24 to the side, beyond the 0.5 limit, so the centre aim can
    // come only from the angle rule. `farSide` is about 27 degrees off the line and gets an
    // offset.
    const glm::vec3 tilted = ball + glm::normalize(ball - goal + glm::vec3(0, 2.5f, 0)) * 8.0f;
    EXPECT_EQ(OpponentAI::aimPoint(tilted, ball, goal, 1.0f), ball) << "about 6 degrees off the line";
    EXPECT_NE(OpponentAI::aimPoint(farSide, ball, goal, 1.0f), ball);
}

TEST_F(Computer, ImpulseHasAFixedStrengthByTheStoredTeamsPower) {
    struct Case {
        float power, expected;
    } cases[] = {{7, 39.36f}, {10, 42.171429f}};
    for (const Case& c : cases) {
        // The direction vector has length 5, yet the impulse has the same strength as for a unit
        // vector: 40 × (1 + 7 / 35) × 0.82 = 39.36 for power 7. Only its direction, (-0.6, 0.8),
        // carries over.
        const glm::vec3 f = OpponentAI::flickImpulse({-3.0f, 4.0f, 0.0f}, 40.0f, c.power);
        EXPECT_NEAR(glm::length(f), c.expected, 1e-4f) << "power " << c.power;
        EXPECT_NEAR(glm::dot(glm::normalize(f), glm::vec3(-0.6f, 0.8f, 0.0f)), 1.0f, 1e-6f);
    }
    // A direction too short to normalise reliably gives no impulse instead of a flick in an
    // arbitrary direction.
    EXPECT_EQ(OpponentAI::flickImpulse(glm::vec3(1e-6f, 0, 0), 40.0f, 10), glm::vec3(0.0f));

    Prefs::setInt("Player2Flag", 10);  // power 7
    ready();
    giveComputerTheMove();
    runFor(1.1);
    EXPECT_NEAR(lastPower(), 39.36f, 1e-3f) << lastShot();
}

TEST_F(Computer, PenaltyKickComesThreeAndAHalfToSixSecondsInWithStrength38WhateverTheTeam) {
    Prefs::setInt("IsPenalty", 1);
    // Team 10 has power 7 and would flick with 39.36 in open play, so a result of 38 shows that
    // the rating is left out of penalties.
    Prefs::setInt("Player2Flag", 10);
    ready();
    giveComputerTheMove();
    // The two runs end at 3.45 s and 6.05 s, just outside the window of 3.5 to 6 s on either side,
    // so the check holds whatever delay is drawn.
    runFor(3.45);
    EXPECT_EQ(shots(), 0);
    runFor(2.6);
    ASSERT_EQ(shots(), 1);
    EXPECT_NEAR(lastPower(), 38.0f, 1e-4f) << lastShot();
    EXPECT_EQ(liveMatch().opponentShoots, 1);
}

TEST_F(Computer, NoFlickOnceTheMatchIsOverOrAGoalIsPlayingOut) {
    for (bool finished : {true, false}) {
        ready();
        giveComputerTheMove();
        // The turn has already begun when the flag is set, so the flick is pending and has to be
        // held back by a check made during the wait or at its end.
        frames(1);
        if (finished)
            liveMatch().gameIsFinished = true;
        else
            liveMatch().goalHappened = true;
        // Runs well past the one-second mark at which the flick would otherwise come.
        runFor(1.5);
        EXPECT_EQ(shots(), 0) << (finished ? "after the whistle" : "during a goal");
        EXPECT_EQ(liveMatch().opponentShoots, 0);
    }
}

}  // namespace
}  // namespace discup::test
