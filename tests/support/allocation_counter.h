#pragma once
// Counts the calls of the global operator new in a test or benchmark program that links the
// allocation_counter library (its replacement operators take over the whole program).
#include <cstddef>

namespace Testing {

// Every allocation of the program so far, on any thread.
long long AllocationCount();

// The allocations of the current thread while the counter is alive.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  std::size_t Count() const;
};

}  // namespace Testing
