#pragma once
// Makes named pictures ahead of their first use, on worker threads, so that the pictures a
// screen's first frame needs are ready, or nearly, when that frame asks for them. A picture
// comes out exactly as makeTexture makes it, whichever thread made it.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "content/Image.h"

namespace discup::content {

class TextureWorkshop {
public:
    // workers: threads that make pictures ahead (0: take() makes every picture itself).
    explicit TextureWorkshop(int workers);
    TextureWorkshop(const TextureWorkshop&) = delete;
    TextureWorkshop& operator=(const TextureWorkshop&) = delete;
    // Waits for the pictures in the making; the rest is dropped.
    ~TextureWorkshop();

    // Queues these pictures, in this order, behind those already asked for; a name already
    // queued, in the making or made and not yet taken is not queued again.
    void prepare(const std::vector<std::string>& names);
    // The named picture, handed over once: a made one at once, one in the making when it is
    // done, and any other made on the calling thread (a queued one leaves the queue).
    Image take(std::string_view name);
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
        Image image;
    };
    void work();

    std::mutex mutex_;
    std::condition_variable queued_, made_;
    std::deque<std::string> queue_;  // names in State::Queued, oldest first
    std::unordered_map<std::string, Entry> entries_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace discup::content
