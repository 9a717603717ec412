#pragma once
// A recycling allocator for memory that comes and goes all through a race: physics
// pair caches and contact algorithms, routine frames. Freed blocks go onto a free list
// of their size class and are handed out again, so once a race has warmed up these
// stop reaching the heap. Blocks are 16-byte aligned. Main thread only.
#include <cstddef>

namespace engine::block_pool {

void* Allocate(std::size_t size);
void Free(void* block);

// Blocks sitting on the free lists (tests and benchmarks look).
std::size_t FreeBlocks();

// Makes sure `count` free blocks of the size class holding `size` wait on its list, so
// growth up to there during a race is served without the heap. Sizes past the largest
// class are left alone.
void Stock(std::size_t size, int count);
// Puts `count` more free blocks of that class on its list, however many wait there now:
// room set aside for one object that will be made later (a hinge switched on mid-race).
void StockMore(std::size_t size, int count);

}  // namespace engine::block_pool
