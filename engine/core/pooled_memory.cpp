#include "engine/core/pooled_memory.h"

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOLED_MEMORY_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOLED_MEMORY_OFF 1
#endif
#endif

namespace Engine::PooledMemory {
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kBlockBytes = 64 * 1024;

struct FreePiece {
  FreePiece* next;
};

struct Pool {
  FreePiece* free[kClasses] = {};
  char* carve = nullptr;  // the unused rest of the newest block
  std::size_t left = 0;
  FreePiece* freeLines = nullptr;
  char* lineCarve = nullptr;  // the unused rest of the newest block of lines
  std::size_t lineLeft = 0;
  long long blocks = 0;

  void* TakeLine() {
    if (FreePiece* piece = freeLines) {
      freeLines = piece->next;
      return piece;
    }
    if (lineLeft < kLineBytes) {
      lineCarve = static_cast<char*>(::operator new(kBlockBytes, std::align_val_t{kLineBytes}));
      lineLeft = kBlockBytes;
      ++blocks;
    }
    void* line = lineCarve;
    lineCarve += kLineBytes;
    lineLeft -= kLineBytes;
    return line;
  }
  void GiveLine(void* p) {
    auto* piece = static_cast<FreePiece*>(p);
    piece->next = freeLines;
    freeLines = piece;
  }

  void* Take(std::size_t index) {
    if (FreePiece* piece = free[index]) {
      free[index] = piece->next;
      return piece;
    }
    const std::size_t bytes = (index + 1) * kGrain;
    if (left < bytes) {
      // The rest of the old block goes to the classes it fits, the largest first.
      while (left >= kGrain) {
        const std::size_t fit = (left < kLargest ? left : kLargest) / kGrain;
        Give(carve, fit - 1);
        carve += fit * kGrain;
        left -= fit * kGrain;
      }
      carve = static_cast<char*>(::operator new(kBlockBytes, std::align_val_t{kGrain}));
      left = kBlockBytes;
      ++blocks;
    }
    void* piece = carve;
    carve += bytes;
    left -= bytes;
    return piece;
  }
  void Give(void* p, std::size_t index) {
    auto* piece = static_cast<FreePiece*>(p);
    piece->next = free[index];
    free[index] = piece;
  }
};

Pool& ThreadPool() {
  // Never destroyed: pieces freed while the thread's other objects go down still come back.
  thread_local Pool* pool = new Pool;
  return *pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Allocate(std::size_t size) {
#ifndef ENGINE_POOLED_MEMORY_OFF
  if (size > 0 && size <= kLargest) return ThreadPool().Take(ClassOf(size));
#endif
  return ::operator new(size ? size : 1);
}

long long BlocksTaken() { return ThreadPool().blocks; }

void Free(void* p, std::size_t size) noexcept {
  if (!p) return;
#ifndef ENGINE_POOLED_MEMORY_OFF
  if (size > 0 && size <= kLargest) {
    ThreadPool().Give(p, ClassOf(size));
    return;
  }
#endif
  ::operator delete(p);
}

void* AllocateLine() {
#ifndef ENGINE_POOLED_MEMORY_OFF
  return ThreadPool().TakeLine();
#else
  return ::operator new(kLineBytes, std::align_val_t{kLineBytes});
#endif
}

void FreeLine(void* p) noexcept {
  if (!p) return;
#ifndef ENGINE_POOLED_MEMORY_OFF
  ThreadPool().GiveLine(p);
#else
  ::operator delete(p, std::align_val_t{kLineBytes});
#endif
}

}  // namespace Engine::PooledMemory
