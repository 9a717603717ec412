#pragma once
// Heap allocations made through operator new anywhere in the binary that links this
// (a test or benchmark binary replaces the global operator new once, here), so a test
// can check that a steady frame or step allocates nothing: read before and after.
#include <cstddef>

namespace heap_counter {

std::size_t HeapAllocations();

// While armed, every allocation also calls Traced(), a function to break on in a
// debugger ("break heap_counter::Traced") to see who allocates in a steady frame.
void ArmTrace(bool armed);
void Traced();

// Allocations since the scope began.
class Scope {
  public:
    Scope();
    std::size_t Count() const;

  private:
    std::size_t _start;
};

}  // namespace heap_counter
