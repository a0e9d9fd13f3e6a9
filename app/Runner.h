#pragma once
// One whole run of the game from parsed options: store, scenes, backend, the loop, the dump.
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace discup {

// Returns the process exit code: 0 normal end, 2 unknown scene or script error, 1 other failure.
int runGame(const Options& options);
// The names of every scene of the game, in build order (the first is where a run starts).
std::vector<std::string> gameSceneNames();

}  // namespace discup
