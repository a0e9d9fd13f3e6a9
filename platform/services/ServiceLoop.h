#pragma once
// How the outside services reach the game: their completion callbacks are queued and run on the
// main thread at the start of a later frame, as a real SDK's would be.
#include <cstddef>
#include <functional>

namespace discup {

class ServiceLoop {
public:
    // Runs `callback` at the start of the frame `frames` frames from now (at least 1).
    static void post(std::function<void()> callback, int frames = 1);
    // Engine side: runs the callbacks that are due. Callbacks posted while this runs wait for a
    // later frame.
    static void runFrame();
    static std::size_t pending();
    // Drops every queued callback (a new run, tests).
    static void reset();
};

}  // namespace discup
