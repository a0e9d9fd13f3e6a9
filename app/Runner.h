#pragma once
// One whole run of the game from parsed options: store, scenes, backend, the loop, the dump.
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace discup {

// Returns the process exit code: 0 normal end, 2 unknown scene or script error, 1 other failure.
int runGame(const Options& options);

// The same run one frame at a time, for a loop that something else drives (a browser's).
class GameRun {
public:
    // Opens the store, the backend and the first scene; null, with the exit code in `code`, when
    // the run cannot start (or, for --simulate, has already done its work).
    static std::unique_ptr<GameRun> start(const Options& options, int& code);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
    // Runs one frame; false once the run is over (then call finish()).
    bool frame();
    // Writes the state dump and closes the scene; the exit code.
    int finish();

private:
    struct Parts;
    explicit GameRun(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};
// The names of every scene of the game, in build order (the first is where a run starts).
std::vector<std::string> gameSceneNames();

}  // namespace discup
