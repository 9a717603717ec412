#pragma once
// Heap allocations made through operator new anywhere in the binary that links this
// (a test or benchmark binary replaces the global operator new once, here), so a test
// can check that a steady frame or step allocates nothing: read before and after.
#include <cstddef>

namespace heap_counter {

std::size_t HeapAllocations();

// Allocations since the scope began.
class Scope {
public:
    Scope();
    std::size_t Count() const;

private:
    std::size_t _start;
};

}  // namespace heap_counter
