#pragma once
// The memory the game itself asks for, apart from what the libraries under it allocate: the
// bytes live through the program's operator new (counted where the program replaces it, see
// app/HeapCount.cpp) and the bytes handed to the GPU driver for textures, buffers and render
// buffers (counted by the renderer). The driver's own allocations are not counted.
#include <cstddef>
#include <cstdint>

namespace discup {

class MemoryCount {
public:
    // Heap blocks of operator new: `bytes` more or fewer live.
    static void heapAllocated(std::size_t bytes);
    static void heapFreed(std::size_t bytes);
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
