// The global operator new and delete of builds that track allocations: each block is recorded
// with its caller, and forgotten when it is released.
#ifdef VEXA_TRACK_ALLOCATIONS

#include <cstdlib>
#include <new>

#include "framework/diagnostics/AllocationTracker.h"

namespace {

void* Allocate(std::size_t size, const void* caller) {
    // A zero-byte request still takes one byte, so that malloc does not hand back a null that
    // would be thrown as bad_alloc.
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    Vexa::TrackAllocation(block, size, caller);
    return block;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment, const void* caller) {
    const std::size_t align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a whole number of alignments.
    const std::size_t rounded = ((size ? size : 1) + align - 1) / align * align;
    void* block = std::aligned_alloc(align, rounded);
    if (!block) throw std::bad_alloc();
    // The requested size is recorded, not the rounded one.
    Vexa::TrackAllocation(block, size, caller);
    return block;
}

void Release(void* block) {
    if (!block) return;
    // Forgotten before the memory goes back, so another thread cannot get and record the same
    // address in between and then lose its record.
    Vexa::ForgetAllocation(block);
    std::free(block);
}

} // namespace

// This GCC and Clang builtin gives the return address of the operator it is expanded in, that is,
// the code that called new.
#define VEXA_CALLER __builtin_return_address(0)

void* operator new(std::size_t size) { return Allocate(size, VEXA_CALLER); }
void* operator new[](std::size_t size) { return Allocate(size, VEXA_CALLER); }
// The nothrow forms turn an allocation failure into a null result.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, VEXA_CALLER);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, VEXA_CALLER);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a, VEXA_CALLER); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a, VEXA_CALLER); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, a, VEXA_CALLER);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, a, VEXA_CALLER);
    } catch (...) {
        return nullptr;
    }
}

// Every form ends in Release, whether plain, sized, aligned or nothrow. The size and alignment
// arguments are not needed, as free takes blocks from both malloc and aligned_alloc.
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }

#endif
