#include <glm/geometric.hpp>
#include <string>

#include "platform/core/Random.h"
#include "platform/store/Prefs.h"
#include "teams/FormationManager.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {
namespace {

// The opening shot of a match: side 1 in 1-3-1 flicks its front disc at the ball on the kick-off
// spot, as a player would over and over. Against every line-up of the computer it must be no sure
// goal (once it went through the keeper, who was knocked back into the net by the ball).
class KickOff : public MatchWorld {
protected:
    // Plays one kick-off with the pull (screen pixels at 1280x720, y up); true when it scored
    // within 3 s.
    bool scores(int opponentFormation, glm::vec2 pullPixels, std::uint64_t seed) {
        Prefs::setInt("PlayerFormation", 1);
        Prefs::setInt("OpponentFormation", opponentFormation);
        Random::seed(seed);
        loadMatch();
        runFor(1.2);
        const float unitsPerPixel = 2.0f * Camera::main()->orthographicSize / 720.0f;
        flick("PlayerUnit-5", pullPixels * unitsPerPixel, 3);
        return runUntil([] { return GGM::playerGoals > 0; }, 3.0);
    }
};

TEST_F(KickOff, ARepeatedKickOffShotIsNoSureGoal) {
    // The shot that scored every time (79 px left, 14 up) and the few pixels a hand varies by.
    const glm::vec2 pulls[] = {{-79, 14}, {-75, 14}, {-83, 14}, {-79, 10}, {-79, 18}, {-70, 12}, {-88, 16}};
    std::string table;
    for (int formation = 0; formation < FormationManager::formations; ++formation) {
        int goals = 0, shots = 0;
        std::string row;
        for (const glm::vec2 pull : pulls)
            for (std::uint64_t seed : {1u, 2u}) {
                const bool goal = scores(formation, pull, seed);
                goals += goal ? 1 : 0;
                ++shots;
                row += goal ? " G" : " .";
            }
        table += "formation " + std::to_string(formation) + ":" + row + "\n";
        EXPECT_LT(2 * goals, shots) << "computer in formation " << formation << " beaten " << goals << " times of "
                                    << shots;
    }
    RecordProperty("table", table);
}

}  // namespace
}  // namespace discup::test
