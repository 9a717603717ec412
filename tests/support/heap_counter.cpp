// The one replacement of the global operator new for a test or benchmark binary that
// counts heap allocations: it counts, then hands the request to malloc.
#include "support/heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Both atomics are constant-initialised, so an allocation made by a static constructor in another
// file already finds them valid, whichever file starts first.
std::atomic<std::size_t> g_allocations{0};
std::atomic<bool> g_traceArmed{false};

void* Allocate(std::size_t size) {
    // Counted before malloc runs, so a request that fails counts too. Relaxed order is enough
    // because no other data is published through this number.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_traceArmed.load(std::memory_order_relaxed)) heap_counter::Traced();
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_traceArmed.load(std::memory_order_relaxed)) heap_counter::Traced();
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 20
    // bytes at alignment 16 become (20 + 15) / 16 * 16 = 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace heap_counter {
std::size_t HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }
void ArmTrace(bool armed) { g_traceArmed.store(armed, std::memory_order_relaxed); }
// Kept out of line and with a side effect so the debugger always has it to stop at.
__attribute__((noinline)) void Traced() { asm volatile(""); }
// The start is a snapshot of the binary-wide total, so scopes can nest freely, and Count()
// includes what other threads allocate meanwhile.
Scope::Scope() : _start(HeapAllocations()) {}
std::size_t Scope::Count() const { return HeapAllocations() - _start; }
}  // namespace heap_counter

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Allocate reports failure by throwing; the nothrow forms must turn that into null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
// malloc and aligned_alloc memory are both released by free, so every form of delete ignores the
// size and alignment it is given.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
