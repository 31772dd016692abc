/*
 * Replaces the program's global new and delete with malloc and free, and counts on the way. Each
 * allocation raises a total shared by the threads and, while a counter is alive on the calling
 * thread, that thread's own count.
 */
#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Relaxed order is enough, since the total is only a number and guards no other data.
std::atomic<long long> total{0};
thread_local bool counting = false;
thread_local std::size_t counted = 0;

void Count() {
  total.fetch_add(1, std::memory_order_relaxed);
  if (counting) ++counted;
}

void* Allocate(std::size_t size) {
  Count();
  // malloc may return null for zero bytes, which would look like a failure, so one byte is asked
  // for instead.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateNoThrow(std::size_t size) noexcept {
  Count();
  return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace Testing {

long long AllocationCount() { return total.load(std::memory_order_relaxed); }

AllocationCounter::AllocationCounter() {
  // The count belongs to the thread, not to the object, so use one counter per thread at a time:
  // an inner one would restart the count and end the counting when it goes.
  counted = 0;
  counting = true;
}
AllocationCounter::~AllocationCounter() { counting = false; }
std::size_t AllocationCounter::Count() const { return counted; }

}  // namespace Testing
