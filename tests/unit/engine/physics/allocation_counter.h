#pragma once
// Heap allocations made through operator new anywhere in this test binary (the physics
// world routes Bullet's own allocator there too), so a test can count what a stretch of
// code allocates.
#include <cstddef>

namespace physics_test {
std::size_t HeapAllocations();
}
