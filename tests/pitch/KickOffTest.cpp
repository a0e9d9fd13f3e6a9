#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <string>

#include "platform/core/Random.h"
#include "platform/store/Prefs.h"
#include "teams/FormationManager.h"
#include "tests/support/PenaltyWorld.h"

namespace discup::test {
namespace {

// The ball's size and grip decide both the kick-off and the shoot-out: a ball that closes the
// kick-off lanes also makes the keeper harder to beat. The two tables live side by side so that
// neither can be bought with the other.

// The opening shot of a match: side 1 in 1-3-1 flicks its front disc at the ball on the kick-off
// spot, as a player would over and over. Once one pull (79 px left, 14 up at 1280x720) scored every
// kick-off against the default line-up.
class KickOff : public MatchWorld {
protected:
    // Plays one kick-off with the pull (screen pixels at 1280x720, y up); true when it scored
    // within 3 s.
    bool scores(int opponentFormation, glm::ivec2 pullPixels, std::uint64_t seed) {
        Prefs::setInt("PlayerFormation", 1);
        Prefs::setInt("OpponentFormation", opponentFormation);
        Random::seed(seed);
        loadMatch();
        runFor(1.2);
        const float unitsPerPixel = 2.0f * Camera::main()->orthographicSize / 720.0f;
        flick("PlayerUnit-5", glm::vec2(pullPixels) * unitsPerPixel, 3);
        return runUntil([] { return liveMatch().playerGoals > 0; }, 3.0);
    }
};

TEST_F(KickOff, NoPullIsASureGoalAndFewScoreAgainstAnyLineUp) {
    // Pulls from 64 to 92 px left (the longest are at full strength) and from 40 px down to 40 up,
    // every 4 px, each with its own seed. A pull that scores is a sure goal when the four pulls
    // 2 px beside it score too (other seeds): a hand that aims at it cannot miss.
    struct LineUp {
        int formation;
        float mostShare;  // of the grid's pulls that may score
        bool sureGoalsAllowed;
    };
    // 1-1-1-1-1 runs from its keeper towards one side and leaves the other half of its goal open
    // to a straight shot: a fair goal for a player who reads the line-up.
    const LineUp lineUps[] = {
        {0, 0.07f, false}, {1, 0.02f, false}, {2, 0.02f, false}, {3, 0.03f, false}, {4, 0.12f, true}};
    for (const LineUp& l : lineUps) {
        std::string map;
        int shots = 0, scored = 0, sure = 0;
        std::uint64_t seed = 0;
        for (int dy = 40; dy >= -40; dy -= 4) {
            for (int dx = -92; dx <= -64; dx += 4) {
                ++shots;
                const bool goal = scores(l.formation, {dx, dy}, 1 + seed++ % 3);
                scored += goal ? 1 : 0;
                bool allAround = goal;
                for (const glm::ivec2 d : {glm::ivec2(2, 0), glm::ivec2(-2, 0), glm::ivec2(0, 2), glm::ivec2(0, -2)})
                    allAround = allAround && scores(l.formation, glm::ivec2(dx, dy) + d, 1 + seed++ % 3);
                sure += allAround ? 1 : 0;
                map += allAround ? 'S' : goal ? 'G' : '.';
            }
            map += '\n';
        }
        const std::string name = FormationManager::getFormationString(l.formation);
        EXPECT_LE(scored, l.mostShare * shots) << "computer in " << name << ", pulls that scored (S: sure):\n" << map;
        if (!l.sureGoalsAllowed) {
            EXPECT_EQ(sure, 0) << "computer in " << name << ", sure goals (S):\n" << map;
        }
        RecordProperty("line-up " + name, std::to_string(scored) + " of " + std::to_string(shots) + " score, " +
                                              std::to_string(sure) + " sure");
    }
}

// The penalty kicks still go in: the computer's own kick against a keeper that stays on its spot
// (the hard computer's is the level tests'), and side 1's kick struck straight at the computer's
// shuffling keeper, taken at differing moments.
using PenaltyKicks = PenaltyWorld;

TEST_F(PenaltyKicks, TheComputerBeatsAKeeperOnItsSpotAndAStraightKickBeatsTheComputersKeeper) {
    int computerGoals = 0, computerKicks = 0;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Random::seed(seed);
        loadMatch("PenaltyWorld");
        runFor(1.5);
        while (!liveMatch().gameIsFinished && liveMatch().penaltyRound <= PC::kicks) {
            kick(true);  // side 1 scores and leaves its keeper alone
            if (liveMatch().gameIsFinished) break;
            const int round = liveMatch().penaltyRound;
            ASSERT_TRUE(runUntil([&] { return kickDone(round); }, 12.0)) << "the computer's kick " << round;
        }
        computerKicks += static_cast<int>(liveMatch().p2ResultArray.size());
        for (int r : liveMatch().p2ResultArray) computerGoals += r;
    }
    int straightGoals = 0, straightKicks = 0;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Random::seed(seed);
        loadPenalty();
        runFor(3.0);  // the keeper shuffles from now on
        for (int k = 0; !liveMatch().gameIsFinished && liveMatch().penaltyRound <= PC::kicks; ++k) {
            if (liveMatch().penaltyRound % 2 == 0) {
                kick(false);
                continue;
            }
            runUntil(
                [&] { return glm::distance(position("PlayerUnit-1"), liveMatch().penaltyKickStartPosition) < 0.01f; },
                3.0);
            runFor(0.2 + 0.37 * ((seed * 7 + k * 3) % 6));
            const int round = liveMatch().penaltyRound;
            flick("PlayerUnit-1", {-2.6f, 0.0f}, 3);
            ASSERT_TRUE(runUntil([&] { return kickDone(round); }, 10.0)) << "side 1's kick " << round;
        }
        straightKicks += static_cast<int>(liveMatch().p1ResultArray.size());
        for (int r : liveMatch().p1ResultArray) straightGoals += r;
    }
    ASSERT_GE(computerKicks, 16) << "a decided shoot-out may end early";
    ASSERT_GE(straightKicks, 16);
    EXPECT_GE(computerGoals * 100, computerKicks * 15) << computerGoals << " computer goals of " << computerKicks;
    EXPECT_GE(straightGoals * 100, straightKicks * 40) << straightGoals << " straight goals of " << straightKicks;
    RecordProperty("computer", std::to_string(computerGoals) + " of " + std::to_string(computerKicks));
    RecordProperty("straight", std::to_string(straightGoals) + " of " + std::to_string(straightKicks));
}

}  // namespace
}  // namespace discup::test
