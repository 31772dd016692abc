/*
 * Replaces the global operator new and delete with malloc and free, so that a test can read
 * AllocationCount before and after a stretch of code and compare.
 */
#include "tests/gameplay/spatial/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may return null for zero bytes, but operator new must not, so one byte is requested.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
}  // namespace

namespace Testing {
long AllocationCount() { return allocations.load(std::memory_order_relaxed); }
}  // namespace Testing

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
