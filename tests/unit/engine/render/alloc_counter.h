#pragma once
// Counts heap allocations made through operator new in this test binary while a
// counting scope is open, to prove steady frames allocate nothing.
#include <cstddef>

namespace test {

class AllocationCount {
  public:
    AllocationCount();
    ~AllocationCount();
    std::size_t Count() const;

  private:
    std::size_t _start;
};

}  // namespace test
