// The program's operator new and delete, counting the bytes of the blocks they hand out and take
// back (MemoryCount), so that a run can tell its own memory from its libraries'. Blocks come from
// C's malloc as before; the count is the block's usable size, read again when it is freed. Blocks
// the GL driver allocates through these operators (MemoryCount::DriverCall) are not counted: the
// last usable byte of every block, past what the caller asked for, says whether it was, so that
// freeing it anywhere gives back exactly what was counted. Left out
// of sanitizer builds, whose runtime has operators of its own, and of C libraries that cannot tell
// a block's size.
#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DISCUP_NO_HEAP_COUNT
#endif
#endif
#else
#define DISCUP_NO_HEAP_COUNT
#endif

#ifndef DISCUP_NO_HEAP_COUNT
#include <malloc.h>

#include <cstdint>
#include <new>

#include "platform/core/MemoryCount.h"

namespace {

constexpr unsigned char kCounted = 0xC5, kNotCounted = 0;

unsigned char& mark(void* p, std::size_t usable) { return static_cast<unsigned char*>(p)[usable - 1]; }

void* allocate(std::size_t size) {
    if (size > PTRDIFF_MAX) return nullptr;
    void* p = std::malloc(size + 1);  // the byte past `size` holds the mark
    if (!p) return nullptr;
    const std::size_t usable = malloc_usable_size(p);
    mark(p, usable) = discup::MemoryCount::heapAllocated(usable) ? kCounted : kNotCounted;
    return p;
}

void release(void* p) noexcept {
    if (!p) return;
    const std::size_t usable = malloc_usable_size(p);
    if (mark(p, usable) == kCounted) discup::MemoryCount::heapFreed(usable);
    std::free(p);
}

// As the standard's operator new: the new-handler is called until a block comes or none is set.
void* allocateOrThrow(std::size_t size) {
    for (;;) {
        if (void* p = allocate(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* allocateOrNull(std::size_t size) noexcept {
    try {
        return allocateOrThrow(size);
    } catch (...) {
        return nullptr;
    }
}

[[maybe_unused]] const bool kCounting = (discup::MemoryCount::setCountsHeap(true), true);

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
#endif
