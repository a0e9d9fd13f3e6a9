#pragma once
// --simulate: whole matches between two players, each a computer level or a stand-in for a person
// (app/StandIn.h), headless and as fast as the machine allows. Half the matches seat the first
// player on side 1 and half on side 2, and the results are the first player's.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>
#include <variant>

#include "app/StandIn.h"
#include "computer/CpuLevel.h"

namespace discup {

// Who plays a side in the simulator.
using SimPlayer = std::variant<CpuLevel, StandInKind>;

// "easy", "normal", "hard", "idle", "naive", "careful"; empty for any other text.
std::optional<SimPlayer> parseSimPlayer(std::string_view name);
const char* simPlayerName(const SimPlayer& player);

// One player's results over some matches.
struct SeatResult {
    int matches = 0;
    int wins = 0;
    int draws = 0;
    int losses = 0;
    int goalsFor = 0;
    int goalsAgainst = 0;
    int ownGoalsFor = 0;      // the other player's own goals, counted in goalsFor
    int ownGoalsAgainst = 0;  // this player's own goals, counted in goalsAgainst
    bool operator==(const SeatResult&) const = default;
};

struct SimulationResult : SeatResult {
    SeatResult asSide1;          // the matches the first player played on side 1
    SeatResult asSide2;          // ... and on side 2
    double cpuMsPerMatch = 0.0;  // processor time of one match, on average (over every job)
};

// Plays `matches` matches of "GameWorld" (180 s each) of `a` against `b`, match i from seed
// `seed` + i, `a` on side 1 in the even ones and on side 2 in the odd ones, each on a store in
// memory. `jobs` processes share the matches (1: this process alone); the results are the same
// whatever `jobs` is. The registered scenes are used.
SimulationResult simulateMatches(int matches, SimPlayer a, SimPlayer b, std::uint64_t seed, int jobs = 1);

// The processors this process may run on: --jobs' default.
int machineJobs();

// The table, headed by the players and the seed, or the JSON object.
void printSimulation(std::ostream& out, const SimulationResult& r, const SimPlayer& a, const SimPlayer& b,
                     std::uint64_t seed, bool json);

}  // namespace discup
