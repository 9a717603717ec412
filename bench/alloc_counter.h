#pragma once
// Heap allocations made through operator new anywhere in the benchmark binary, so a
// benchmark can report how many a frame or a step costs: read before and after.
#include <cstddef>

namespace bench {
std::size_t HeapAllocations();
}
