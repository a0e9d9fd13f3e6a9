#pragma once
// --simulate: whole matches of the computer against itself, headless and as fast as the machine
// allows, with side 1's results as a table or one JSON object.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "computer/CpuLevel.h"

namespace discup {

struct SimulationResult {
    int matches = 0;
    int wins = 0;  // side 1's
    int draws = 0;
    int losses = 0;
    int goalsFor = 0;
    int goalsAgainst = 0;
    double cpuMsPerMatch = 0.0;  // processor time of one match, on average
};

// Plays `matches` matches of "GameWorld" (180 s each) with side 1 at `side1` and side 2 at
// `side2`, match i from seed `seed` + i, on a store in memory. The registered scenes are used.
SimulationResult simulateMatches(int matches, CpuLevel side1, CpuLevel side2, std::uint64_t seed);

// The table, headed by the levels and the seed, or the JSON object.
void printSimulation(std::ostream& out, const SimulationResult& r, CpuLevel side1, CpuLevel side2, std::uint64_t seed,
                     bool json);

}  // namespace discup
