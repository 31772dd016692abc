#pragma once
// Memory for the many small, short- or long-lived pieces of a scene: objects and components,
// their lives, their component lists, the nodes of maps over them. Blocks of 64 KiB are carved
// into size classes of 16 bytes up to 1 KiB; freed pieces go back to their class and are used
// again, so making and destroying objects in steady play calls the heap only when a class runs
// out of room. Larger pieces come from the heap. Whole cache lines come from blocks of their own. Each thread has its own classes: a piece freed
// on another thread joins that thread's classes. Blocks are never given back to the system.
// Builds with the address sanitizer use the heap throughout, so that it still sees every piece.
#include <cstddef>
#include <new>

namespace Engine {

namespace PooledMemory {
void* Allocate(std::size_t size);
void Free(void* p, std::size_t size) noexcept;
// Whole cache lines, aligned to their size, for small records read together (the lives of
// objects made one after another).
inline constexpr std::size_t kLineBytes = 64;
void* AllocateLine();
void FreeLine(void* p) noexcept;
// The blocks the calling thread took from the heap so far (for benches and tests).
long long BlocksTaken();
}  // namespace PooledMemory

// A standard allocator over PooledMemory (std::allocate_shared, containers' nodes and arrays).
template <class T>
struct PooledAllocator {
  using value_type = T;
  PooledAllocator() noexcept = default;
  template <class U>
  PooledAllocator(const PooledAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(PooledMemory::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { PooledMemory::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PooledAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace Engine
