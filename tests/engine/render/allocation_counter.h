#pragma once
// Counts operator new calls of this test program while a counter is alive on the thread.
#include <cstddef>

namespace Testing {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  std::size_t Count() const;
};

}  // namespace Testing
