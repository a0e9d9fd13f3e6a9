/*
 * Queues callbacks under the frame number at which they fall due, and runs them in posting order
 * once runFrame() has advanced the counter that far.
 */
#include "platform/services/ServiceLoop.h"

#include <utility>
#include <vector>

namespace discup {
namespace {
struct Queued {
    long dueFrame;
    std::function<void()> callback;
};
struct LoopState {
    long frame = 0;
    std::vector<Queued> queue;
};
LoopState& loop() {
    static LoopState s;
    return s;
}
}  // namespace

void ServiceLoop::post(std::function<void()> callback, int frames) {
    if (!callback) return;
    // At frame 10, frames = 0 or 1 gives 11 and frames = 3 gives 13.
    loop().queue.push_back({loop().frame + (frames < 1 ? 1 : frames), std::move(callback)});
}

void ServiceLoop::runFrame() {
    LoopState& s = loop();
    ++s.frame;
    if (s.queue.empty()) return;  // most frames: nothing was posted
    // Take the due callbacks out first: a callback may post more.
    std::vector<std::function<void()>> due;
    std::vector<Queued> later;
    for (Queued& q : s.queue) {
        if (q.dueFrame <= s.frame)
            due.push_back(std::move(q.callback));
        else
            later.push_back(std::move(q));
    }
    // Must come before the callbacks run: what they post joins this new queue instead of being
    // overwritten by it.
    s.queue = std::move(later);
    for (auto& callback : due) callback();
}

std::size_t ServiceLoop::pending() { return loop().queue.size(); }

// The frame counter keeps its value; due frames are relative to it.
void ServiceLoop::reset() { loop().queue.clear(); }

}  // namespace discup
