/*
 * Replaces the global operator new and delete so that allocations can be counted. The operator new
 * forms all go through Take(), which raises one atomic counter while at least one AllocationScope
 * is open. A scope stores the counter at its start and Count() returns the difference; nothing
 * resets the counter, so scopes can nest.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_count{0};
std::atomic<int> g_open{0};

void* Take(std::size_t size, std::size_t align) {
    if (g_open.load(std::memory_order_relaxed) > 0) g_count.fetch_add(1, std::memory_order_relaxed);
    // aligned_alloc wants a size that is a multiple of the alignment: 40 bytes at 32 become 64.
    // malloc(0) may return null, which would pass for a failure below, so it asks for 1 byte.
    void* p = align > alignof(std::max_align_t)
                  ? std::aligned_alloc(align, (size + align - 1) / align * align)
                  : std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace engine::test {
AllocationScope::AllocationScope() : _start(g_count.load()) { ++g_open; }
AllocationScope::~AllocationScope() { --g_open; }
std::size_t AllocationScope::Count() const { return g_count.load() - _start; }
}  // namespace engine::test

void* operator new(std::size_t n) { return Take(n, 0); }
void* operator new[](std::size_t n) { return Take(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) {
    return Take(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return Take(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Take(n, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Take(n, 0);
    } catch (...) {
        return nullptr;
    }
}
// Both malloc and aligned_alloc memory go back through free(), so the delete forms need no size or
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
