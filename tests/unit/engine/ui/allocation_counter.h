#pragma once
// Counts heap allocations made through operator new in this test binary while a
// counting scope is open, so a test can prove a steady UI frame allocates nothing.
#include <cstddef>

namespace engine::test {

class AllocationScope {
  public:
    AllocationScope();
    ~AllocationScope();
    std::size_t Count() const;

  private:
    std::size_t _start;
};

}  // namespace engine::test
