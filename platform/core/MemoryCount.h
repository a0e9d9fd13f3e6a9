#pragma once
// The memory the game itself asks for, apart from what the libraries under it allocate: the
// bytes live through the program's operator new (counted where the program replaces it, see
// app/HeapCount.cpp) and the bytes handed to the GPU driver for textures, buffers and render
// buffers (counted by the renderer). The driver's own allocations are not counted: the GL driver
// (Mesa's shader compiler, LLVM) allocates through the program's operator new while a GL call is
// on the stack, so the calls that compile, link or draw are made inside a DriverCall.
#include <cstddef>
#include <cstdint>

namespace discup {

class MemoryCount {
public:
    // Heap blocks of operator new: `bytes` more or fewer live. heapAllocated counts nothing and
    // returns false while a DriverCall is alive on the calling thread: the block is the driver's,
    // and its owner must not call heapFreed for it.
    static bool heapAllocated(std::size_t bytes);
    static void heapFreed(std::size_t bytes);

    // Alive around a call into the GL driver (or SDL's calls that load and start it): the blocks
    // allocated on this thread meanwhile are the driver's, not the game's. Nests.
    class DriverCall {
    public:
        DriverCall();
        ~DriverCall();
        DriverCall(const DriverCall&) = delete;
        DriverCall& operator=(const DriverCall&) = delete;
    };
    // The GPU storage of one object (`kind` tells textures, buffers and render buffers apart, `id`
    // is GL's name) is now `bytes`; 0 when it was deleted.
    enum class Gpu : std::uint8_t { Texture, Buffer, Renderbuffer };
    static void gpuStorage(Gpu kind, unsigned id, std::size_t bytes);

    static std::size_t heapBytes();
    static std::size_t gpuBytes();
    // The largest sum of both seen so far.
    static std::size_t peakBytes();
    // False where nothing counts the heap (a sanitizer build, a C library without the size of a
    // block).
    static bool countsHeap();
    static void setCountsHeap(bool on);
};

}  // namespace discup
