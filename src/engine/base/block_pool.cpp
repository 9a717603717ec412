/*
 * Hands out blocks from one free list per size class and falls back to the heap when a list is
 * empty. A hidden header in front of each block remembers its class, so Free needs only the
 * pointer. Pooled blocks stay on the lists for reuse, while larger ones go back to the heap on
 * Free. The lists are plain globals without a lock.
 */
#include "engine/base/block_pool.h"

#include <array>
#include <cstdint>
#include <new>

namespace engine::block_pool {
namespace {

// Size classes are powers of two from 32 bytes; bigger requests than the last class go
// straight to the heap and back.
constexpr int kClasses = 14;  // 32 B .. 256 KiB
constexpr std::size_t kSmallest = 32;
constexpr std::uint32_t kLarge = 0xFFFFFFFFu;

// Sits in front of every block and keeps the block 16-byte aligned.
struct alignas(16) Header {
    std::uint32_t sizeClass;
    Header* next;  // while on a free list
};
static_assert(sizeof(Header) == 16);

std::array<Header*, kClasses> g_free{};
std::size_t g_freeCount = 0;

// Doubles from 32 until the size fits: 100 tries 32, 64 and 128 and gives class 2, while 0 gives
// class 0.
std::uint32_t ClassOf(std::size_t size) {
    std::size_t capacity = kSmallest;
    for (std::uint32_t c = 0; c < kClasses; ++c, capacity *= 2)
        if (size <= capacity) return c;
    return kLarge;
}

std::size_t CapacityOf(std::uint32_t sizeClass) { return kSmallest << sizeClass; }

}  // namespace

void* Allocate(std::size_t size) {
    const std::uint32_t c = ClassOf(size);
    Header* h = nullptr;
    if (c != kLarge && g_free[c]) {
        h = g_free[c];
        g_free[c] = h->next;
        --g_freeCount;
    } else {
        // A pooled block gets its class's full capacity, not the size asked for, so that any later
        // request of that class can reuse it.
        const std::size_t bytes = sizeof(Header) + (c == kLarge ? size : CapacityOf(c));
        h = static_cast<Header*>(::operator new(bytes));
        h->sizeClass = c;
    }
    h->next = nullptr;
    return h + 1;
}

void Free(void* block) {
    if (!block) return;
    // Only a pointer from Allocate has a header here to step back to.
    Header* h = static_cast<Header*>(block) - 1;
    if (h->sizeClass == kLarge) {
        ::operator delete(h);
        return;
    }
    h->next = g_free[h->sizeClass];
    g_free[h->sizeClass] = h;
    ++g_freeCount;
}

std::size_t FreeBlocks() { return g_freeCount; }

void StockMore(std::size_t size, int count) {
    const std::uint32_t c = ClassOf(size);
    if (c == kLarge) return;
    for (int i = 0; i < count; ++i) {
        auto* h = static_cast<Header*>(::operator new(sizeof(Header) + CapacityOf(c)));
        h->sizeClass = c;
        h->next = g_free[c];
        g_free[c] = h;
        ++g_freeCount;
    }
}

void Stock(std::size_t size, int count) {
    const std::uint32_t c = ClassOf(size);
    if (c == kLarge) return;
    int have = 0;
    // Counting stops at `count`, so a long list is not walked to its end. With 3 waiting and 5
    // wanted, 2 are added.
    for (const Header* h = g_free[c]; h && have < count; h = h->next) ++have;
    for (; have < count; ++have) {
        auto* h = static_cast<Header*>(::operator new(sizeof(Header) + CapacityOf(c)));
        h->sizeClass = c;
        h->next = g_free[c];
        g_free[c] = h;
        ++g_freeCount;
    }
}

}  // namespace engine::block_pool
