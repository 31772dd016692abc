/*
 * Hands out small pieces from per-thread free lists, carving fresh blocks when a list is empty,
 * and sends sizes of zero or above 1 KiB to the global heap. Pieces carry no header: Allocate and
 * Free both work out the class from the size, so Free must be given the size that Allocate was.
 * Cache lines go through a free list and a carve of their own, reached by AllocateLine and
 * FreeLine.
 */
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

// The link is written into the freed piece itself, so a class can't be smaller than a pointer.
struct FreePiece {
  FreePiece* next;
};

FreePiece* Pop(FreePiece*& list) {
  FreePiece* piece = list;
  if (piece) list = piece->next;
  return piece;
}

void Push(FreePiece*& list, void* p) {
  auto* piece = static_cast<FreePiece*>(p);
  piece->next = list;
  list = piece;
}

// The unused rest of the newest block of one kind.
struct Carve {
  char* at = nullptr;
  std::size_t left = 0;

  // Checks nothing: the caller makes sure that at least this many bytes are left.
  void* Cut(std::size_t bytes) {
    void* piece = at;
    at += bytes;
    left -= bytes;
    return piece;
  }
  // Forgets whatever the old block had left, which is why Take shares out the rest first.
  void NewBlock(std::size_t align, long long& blocks) {
    at = static_cast<char*>(::operator new(kBlockBytes, std::align_val_t{align}));
    left = kBlockBytes;
    ++blocks;
  }
};

struct Pool {
  FreePiece* free[kClasses] = {};
  Carve pieces;
  FreePiece* freeLines = nullptr;
  Carve lines;  // blocks of whole lines, apart so that every line is aligned to its size
  long long blocks = 0;

  void* Take(std::size_t index) {
    if (FreePiece* piece = Pop(free[index])) return piece;
    const std::size_t bytes = (index + 1) * kGrain;
    if (pieces.left < bytes) {
      // The rest of the old block goes to the classes it fits, the largest first.
      while (pieces.left >= kGrain) {
        // With 48 bytes left, fit is 3 and the piece joins index 2, the 48-byte class. Cuts are
        // multiples of the grain, so nothing is lost.
        const std::size_t fit = (pieces.left < kLargest ? pieces.left : kLargest) / kGrain;
        Give(pieces.Cut(fit * kGrain), fit - 1);
      }
      pieces.NewBlock(kGrain, blocks);
    }
    return pieces.Cut(bytes);
  }
  void Give(void* p, std::size_t index) { Push(free[index], p); }

  void* TakeLine() {
    if (FreePiece* piece = Pop(freeLines)) return piece;
    if (lines.left < kLineBytes) lines.NewBlock(kLineBytes, blocks);
    return lines.Cut(kLineBytes);
  }
  void GiveLine(void* p) { Push(freeLines, p); }
};

Pool& ThreadPool() {
  // Never destroyed: pieces freed while the thread's other objects go down still come back.
  thread_local Pool* pool = new Pool;
  return *pool;
}

// Rounds up: 1 to 16 bytes give index 0, 17 gives 1, 1024 gives 63. Zero would wrap around, so
// callers exclude it.
[[maybe_unused]] std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Allocate(std::size_t size) {
#ifndef ENGINE_POOLED_MEMORY_OFF
  if (size > 0 && size <= kLargest) return ThreadPool().Take(ClassOf(size));
#endif
  return ::operator new(size ? size : 1);
}

long long BlocksTaken() { return ThreadPool().blocks; }

void Free(void* p, [[maybe_unused]] std::size_t size) noexcept {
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
