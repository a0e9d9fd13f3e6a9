#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/store/Prefs.h"
#include "teams/FormationManager.h"
#include "tests/support/MatchWorld.h"

namespace discup::test {
namespace {

// The opening shot of a match: side 1 in 1-3-1 flicks its front disc at the ball on the kick-off
// spot, as a player would over and over. Against every line-up of the computer it must be no sure
// goal: once a straight shot between two defenders past the keeper's edge scored from a whole
// patch of pulls, so a hand that repeats a pull within a few pixels scored every time.
class KickOff : public MatchWorld {
protected:
    // Plays one kick-off with the pull (screen pixels at 1280x720, y up); true when it scored
    // within 3 s. The computer does not move before the shot lands, so one seed is enough.
    bool scores(int opponentFormation, glm::vec2 pullPixels) {
        Prefs::setInt("PlayerFormation", 1);
        Prefs::setInt("OpponentFormation", opponentFormation);
        Random::seed(1);
        loadMatch();
        runFor(1.2);
        const float unitsPerPixel = 2.0f * Camera::main()->orthographicSize / 720.0f;
        flick("PlayerUnit-5", pullPixels * unitsPerPixel, 3);
        return runUntil([] { return GGM::playerGoals > 0; }, 3.0);
    }
};

// Most pulls of neighbouring pulls (2 px apart, side by side) that all score.
int largestPatch(const std::vector<std::string>& rows) {
    std::vector<std::string> left = rows;
    int largest = 0;
    for (std::size_t r0 = 0; r0 < left.size(); ++r0)
        for (std::size_t c0 = 0; c0 < left[r0].size(); ++c0) {
            if (left[r0][c0] != 'G') continue;
            int size = 0;
            std::vector<std::pair<std::size_t, std::size_t>> open{{r0, c0}};
            left[r0][c0] = '.';
            while (!open.empty()) {
                const auto [r, c] = open.back();
                open.pop_back();
                ++size;
                const std::pair<std::size_t, std::size_t> next[] = {{r + 1, c}, {r - 1, c}, {r, c + 1}, {r, c - 1}};
                for (const auto [nr, nc] : next)
                    if (nr < left.size() && nc < left[nr].size() && left[nr][nc] == 'G') {
                        left[nr][nc] = '.';
                        open.push_back({nr, nc});
                    }
            }
            largest = std::max(largest, size);
        }
    return largest;
}

TEST_F(KickOff, ARepeatedKickOffShotIsNoSureGoal) {
    // Pulls 69..89 px left, 38 down to 38 up, every 2 px: the whole arc of shots at the ball, with
    // the shot that scored every time (79 left, 14 up) and its neighbours (79,16), (79,18), (75,14).
    // 1-1-1-1-1 stands on one flank and leaves the other open to a shot under the keeper.
    struct LineUp {
        int formation;
        double mostShare;  // of the pulls that score
        int mostPatch;     // neighbouring pulls that all score
    } lineUps[] = {{0, 0.10, 8}, {1, 0.02, 3}, {2, 0.02, 3}, {3, 0.03, 4}, {4, 0.13, 45}};
    for (const LineUp& l : lineUps) {
        std::vector<std::string> rows;
        int goals = 0, shots = 0;
        for (int dy = 38; dy >= -38; dy -= 2) {
            std::string row;
            for (int dx = -89; dx <= -69; dx += 2) {
                const bool goal = scores(l.formation, glm::vec2(dx, dy));
                goals += goal ? 1 : 0;
                ++shots;
                row += goal ? 'G' : '.';
            }
            rows.push_back(row);
        }
        std::string table;
        for (const std::string& row : rows) table += row + "\n";
        const std::string what =
            "computer in " + FormationManager::getFormationString(l.formation) + ", pulls that scored:\n" + table;
        EXPECT_LE(goals, l.mostShare * shots) << what << goals << " of " << shots;
        EXPECT_LE(largestPatch(rows), l.mostPatch) << what;
        RecordProperty("formation-" + std::to_string(l.formation), table);
    }
}

}  // namespace
}  // namespace discup::test
