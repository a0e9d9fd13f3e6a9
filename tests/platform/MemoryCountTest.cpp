#include <gtest/gtest.h>

#include <cstddef>

#include "platform/core/MemoryCount.h"

namespace discup::test {
namespace {

using Gpu = MemoryCount::Gpu;

// The GPU's share is what each object holds now: storage given again to the same object (a
// picture drawn again at another size) replaces its bytes, a deleted one gives them back, and
// the same GL name of another kind is another object. The peak never goes down.
TEST(MemoryCount, GpuBytesAreWhatEachObjectHoldsNow) {
    const std::size_t base = MemoryCount::gpuBytes();
    struct Step {
        Gpu kind;
        unsigned id;
        std::size_t bytes;
        std::size_t expected;  // above base, after the step
    } steps[] = {
        {Gpu::Texture, 9001, 1000, 1000},   {Gpu::Texture, 9001, 400, 400},  {Gpu::Buffer, 9001, 250, 650},
        {Gpu::Renderbuffer, 9002, 50, 700}, {Gpu::Texture, 9001, 0, 300},    {Gpu::Texture, 9001, 0, 300},
        {Gpu::Buffer, 9001, 0, 50},         {Gpu::Renderbuffer, 9002, 0, 0},
    };
    std::size_t peak = MemoryCount::peakBytes();
    for (const Step& s : steps) {
        MemoryCount::gpuStorage(s.kind, s.id, s.bytes);
        EXPECT_EQ(MemoryCount::gpuBytes() - base, s.expected)
            << "after kind " << static_cast<int>(s.kind) << " id " << s.id << " set to " << s.bytes;
        EXPECT_GE(MemoryCount::peakBytes(), peak);
        peak = MemoryCount::peakBytes();
    }
    EXPECT_GE(peak, base + 1000) << "the peak saw the largest sum";
}

// What the GL driver allocates through the program's operator new (inside a DriverCall) is not the
// game's: nothing is counted when it is made, nothing given back when it is freed, wherever that
// happens; the game's own block is given back even when freed inside a DriverCall. Small blocks,
// one that fills its heap chunk exactly, and a large one that the C library maps on its own.
TEST(MemoryCount, TheDriversBlocksAreNotCounted) {
    if (!MemoryCount::countsHeap()) GTEST_SKIP() << "this build does not count its heap";
    static char* volatile kept;  // so that no new and delete pair is left out by the compiler
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{24}, std::size_t{4000}, std::size_t{1} << 20}) {
        const std::size_t base = MemoryCount::heapBytes();
        kept = new char[size];
        char* ours = kept;
        const std::size_t withOurs = MemoryCount::heapBytes();
        EXPECT_GE(withOurs - base, size) << "size " << size;
        char* drivers = nullptr;
        {
            const MemoryCount::DriverCall driver;
            const MemoryCount::DriverCall nested;
            kept = new char[size];
            drivers = kept;
        }
        EXPECT_EQ(MemoryCount::heapBytes(), withOurs) << "the driver's block of " << size << " bytes counted";
        delete[] drivers;
        EXPECT_EQ(MemoryCount::heapBytes(), withOurs) << "the driver's block of " << size << " bytes given back";
        {
            const MemoryCount::DriverCall driver;
            delete[] ours;
        }
        EXPECT_EQ(MemoryCount::heapBytes(), base) << "the game's block of " << size << " bytes not given back";
    }
}

}  // namespace
}  // namespace discup::test
