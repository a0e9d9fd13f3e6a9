/*
 * Runs a job queue in which a name's entry goes from Queued through Making to Made and is erased
 * once taken or dropped. prepare() adds entries, work() builds pictures on each thread with the
 * lock released, and take() collects a result or builds it itself. One mutex guards the queue, the
 * entries and the stopping flag.
 */
#include "app/PictureWorkshop.h"

#include <algorithm>
#include <system_error>

#include "content/Textures.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace discup {

PictureWorkshop::PictureWorkshop(int workers) {
    // A thread the system refuses only means fewer pictures made ahead.
    try {
        for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
    }
}

PictureWorkshop::~PictureWorkshop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    queued_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void PictureWorkshop::prepare(const std::vector<std::string>& names) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (workers_.empty()) return;
        for (const std::string& name : names)
            if (entries_.try_emplace(name).second) queue_.push_back(name);
    }
    queued_.notify_all();
}

std::optional<TextureLevels> PictureWorkshop::take(std::string_view name) {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::string key(name);
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        Entry& entry = it->second;  // stays in place while other entries come and go
        if (entry.state == State::Queued) {
            // A Queued entry has its name in queue_, so the search finds it; both go under one
            // lock, so no worker can start the same picture.
            queue_.erase(std::find(queue_.begin(), queue_.end(), key));
            entries_.erase(it);
            lock.unlock();
            return textureLevels(content::makeTexture(name));
        }
        // An earlier dropUntaken() may have marked this entry; unmarked, it is not erased by the
        // worker while this call waits on it.
        entry.dropped = false;
        made_.wait(lock, [&] { return entry.state == State::Made; });
        TextureLevels levels = std::move(entry.levels);
        // Erased by key, since an insert during the wait could rehash the map and invalidate the
        // iterator.
        entries_.erase(key);
        return levels;
    }
    return std::nullopt;
}

void PictureWorkshop::dropUntaken() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.state == State::Making) {
            it->second.dropped = true;  // goes when it is done
            ++it;
        } else {
            it = entries_.erase(it);
        }
    }
}

void PictureWorkshop::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const std::string name = std::move(queue_.front());
        queue_.pop_front();
        // No other thread erases an entry in Making, so this reference stays good while the lock
        // is released.
        Entry& entry = entries_.at(name);
        entry.state = State::Making;
        lock.unlock();
        TextureLevels levels = textureLevels(content::makeTexture(name));
        lock.lock();
        if (entry.dropped) {
            entries_.erase(name);
            continue;
        }
        entry.levels = std::move(levels);
        entry.state = State::Made;
        made_.notify_all();
    }
}

int PictureWorkshop::workersForThisMachine(int most) {
#ifdef __EMSCRIPTEN__
    return 0;  // a page runs on one thread
#endif
    int cores = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
#endif
    // With most at 3, eight cores give 3 and two give 1; one core, or an unknown count of 0, gives
    // 0.
    return std::clamp(cores - 1, 0, most);
}

}  // namespace discup
