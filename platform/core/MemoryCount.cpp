/*
 * Keeps running totals of live heap and GPU bytes, plus the largest sum of the two seen. Heap
 * calls only move an atomic total, while GPU objects also have their sizes remembered in a locked
 * map, because a new size replaces an old one. Relaxed order is enough: the totals are plain
 * numbers that guard no other data.
 */
#include "platform/core/MemoryCount.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace discup {
namespace {

std::atomic<std::size_t> heap{0}, gpu{0}, peak{0};
std::atomic<bool> countingHeap{false};
thread_local int driverCalls = 0;  // DriverCalls alive on this thread

void notePeak(std::size_t now) {
    std::size_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once this thread's value is stored or
    // another thread has stored one at least as large.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

// GL names are per kind; the key keeps the kind in its top bits.
struct GpuObjects {
    std::mutex lock;
    std::unordered_map<std::uint64_t, std::size_t> bytes;
};
GpuObjects& gpuObjects() {
    static GpuObjects* objects = new GpuObjects;  // never freed: operator new may count after exit
    return *objects;
}

}  // namespace

bool MemoryCount::heapAllocated(std::size_t bytes) {
    if (driverCalls > 0) return false;
    const std::size_t now = heap.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    notePeak(now + gpu.load(std::memory_order_relaxed));
    return true;
}

void MemoryCount::heapFreed(std::size_t bytes) { heap.fetch_sub(bytes, std::memory_order_relaxed); }

void MemoryCount::gpuStorage(Gpu kind, unsigned id, std::size_t bytes) {
    GpuObjects& objects = gpuObjects();
    // Kind 1 with id 7 gives 0x100000007, so a texture and a buffer with the same id stay apart.
    const std::uint64_t key = (static_cast<std::uint64_t>(kind) << 32) | id;
    std::size_t before = 0;
    {
        std::lock_guard<std::mutex> guard(objects.lock);
        auto it = objects.bytes.find(key);
        if (it != objects.bytes.end()) {
            before = it->second;
            if (bytes == 0)
                objects.bytes.erase(it);
            else
                it->second = bytes;
        } else if (bytes != 0) {
            objects.bytes.emplace(key, bytes);
        }
    }
    // Shrinking relies on unsigned wrap-around: going from 100 to 40 adds 2^64 - 60 on a 64-bit
    // build, which leaves the total 60 lower.
    const std::size_t now = gpu.fetch_add(bytes - before, std::memory_order_relaxed) + (bytes - before);
    notePeak(now + heap.load(std::memory_order_relaxed));
}

MemoryCount::DriverCall::DriverCall() { ++driverCalls; }
MemoryCount::DriverCall::~DriverCall() { --driverCalls; }

std::size_t MemoryCount::heapBytes() { return heap.load(std::memory_order_relaxed); }
std::size_t MemoryCount::gpuBytes() { return gpu.load(std::memory_order_relaxed); }
std::size_t MemoryCount::peakBytes() { return peak.load(std::memory_order_relaxed); }
bool MemoryCount::countsHeap() { return countingHeap.load(std::memory_order_relaxed); }
void MemoryCount::setCountsHeap(bool on) { countingHeap.store(on, std::memory_order_relaxed); }

}  // namespace discup
