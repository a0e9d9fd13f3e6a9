#pragma once
// Makes named pictures and their mipmaps ahead of their first use, on worker threads, so that
// the textures a screen's first frame uploads are ready, or nearly, when that frame asks for
// them. A picture comes out exactly as the GPU cache would make it itself, whichever thread
// made it.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/render/TextureLevels.h"

namespace discup {

class PictureWorkshop {
public:
    // workers: threads that make pictures ahead (0: none is made ahead).
    explicit PictureWorkshop(int workers);
    PictureWorkshop(const PictureWorkshop&) = delete;
    PictureWorkshop& operator=(const PictureWorkshop&) = delete;
    // Waits for the pictures in the making; the rest is dropped.
    ~PictureWorkshop();

    // Queues these pictures, in this order, behind those already asked for; a name already
    // queued, in the making or made and not yet taken is not queued again.
    void prepare(const std::vector<std::string>& names);
    // The named picture's levels, handed over once: made ones at once, ones in the making when
    // they are done, queued ones made here on the calling thread; nothing for a name not asked
    // for (or dropped).
    std::optional<TextureLevels> take(std::string_view name);
    // Frees the made pictures nobody took and empties the queue (once the screen they were
    // made for has shown them all). take() and dropUntaken() are called from one thread.
    void dropUntaken();

    // Workers worth starting beside the calling thread on this machine (the processor cores this
    // process may run on, less one, at most `most`).
    static int workersForThisMachine(int most);

private:
    enum class State { Queued, Making, Made };
    struct Entry {
        State state = State::Queued;
        bool dropped = false;  // dropUntaken came while it was in the making
        TextureLevels levels;
    };
    void work();

    std::mutex mutex_;
    std::condition_variable queued_, made_;
    std::deque<std::string> queue_;  // names in State::Queued, oldest first
    std::unordered_map<std::string, Entry> entries_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace discup
