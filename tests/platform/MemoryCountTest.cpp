#include <gtest/gtest.h>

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

}  // namespace
}  // namespace discup::test
