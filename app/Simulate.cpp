#include "app/Simulate.h"

#include <ctime>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "state/Match.h"

namespace discup {
namespace {

constexpr const char* kScene = "GameWorld";
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrameLimit = 60 * 60 * 20;  // 20 minutes of play: far beyond any match

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

SimulationResult simulateMatches(int matches, CpuLevel side1, CpuLevel side2, std::uint64_t seed) {
    SimulationResult r;
    // Every match is handed its set-up, with a throwaway store: the player's store is never used.
    const MatchSetup setup = MatchSetup::computerOnly(side1, side2);
    double cpu = 0.0;
    for (int i = 0; i < matches; ++i) {
        Random::seed(seed + static_cast<std::uint64_t>(i));
        const double start = cpuMs();
        Match played;
        {
            Engine engine;
            MatchRecord::handOver(setup);
            SceneManager::loadNow(kScene);
            const Match* match = MatchRecord::live();
            for (int f = 0; f < kFrameLimit && match && !match->gameIsFinished; ++f) {
                InputState::get().beginFrame();
                engine.frame(kFrame);
            }
            if (match) played = *match;
            SceneManager::unload();
        }
        cpu += cpuMs() - start;
        const int a = played.playerGoals, b = played.opponentGoals;
        ++r.matches;
        r.goalsFor += a;
        r.goalsAgainst += b;
        ++(a > b ? r.wins : a < b ? r.losses : r.draws);
    }
    r.cpuMsPerMatch = r.matches ? cpu / r.matches : 0.0;
    return r;
}

void printSimulation(std::ostream& out, const SimulationResult& r, CpuLevel side1, CpuLevel side2, std::uint64_t seed,
                     bool json) {
    if (json) {
        nlohmann::json j{{"matches", r.matches},
                         {"wins", r.wins},
                         {"draws", r.draws},
                         {"losses", r.losses},
                         {"goalsFor", r.goalsFor},
                         {"goalsAgainst", r.goalsAgainst},
                         {"cpuMsPerMatch", r.cpuMsPerMatch}};
        out << j.dump() << '\n';
        return;
    }
    out << "side 1 " << cpuLevelName(side1) << " against side 2 " << cpuLevelName(side2) << ", " << r.matches
        << " matches from seed " << seed << "\n";
    out << std::setw(8) << "matches" << std::setw(7) << "wins" << std::setw(7) << "draws" << std::setw(8) << "losses"
        << std::setw(11) << "goals for" << std::setw(15) << "goals against" << std::setw(18) << "CPU ms per match"
        << "\n";
    out << std::setw(8) << r.matches << std::setw(7) << r.wins << std::setw(7) << r.draws << std::setw(8) << r.losses
        << std::setw(11) << r.goalsFor << std::setw(15) << r.goalsAgainst << std::setw(18) << std::fixed
        << std::setprecision(1) << r.cpuMsPerMatch << "\n";
}

}  // namespace discup
