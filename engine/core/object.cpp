#include "engine/core/object.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<long long> nextInstanceId{1};

// The lives of objects made one after another share a cache line: an object made with its
// transform and components (and a tween or a draw checking them all) reads one line, not one
// per life. A line of lives is shared by its lives' references and goes once the last goes.
constexpr std::size_t kLineHeader = 16;  // the shared count's own fields
constexpr int kLivesPerLine = static_cast<int>((PooledMemory::kLineBytes - kLineHeader) / sizeof(ObjectLife));

struct LifeLine {
  ObjectLife lives[kLivesPerLine];
};

template <class T>
struct LineAllocator {
  using value_type = T;
  LineAllocator() noexcept = default;
  template <class U>
  LineAllocator(const LineAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    static_assert(sizeof(T) <= PooledMemory::kLineBytes, "a line of lives with its count fits one cache line");
    (void)n;  // std::allocate_shared asks for one block
    return static_cast<T*>(PooledMemory::AllocateLine());
  }
  void deallocate(T* p, std::size_t) noexcept { PooledMemory::FreeLine(p); }
  template <class U>
  bool operator==(const LineAllocator<U>&) const noexcept {
    return true;
  }
};

std::shared_ptr<ObjectLife> NextLife() {
  struct Cursor {
    std::shared_ptr<LifeLine> line;
    int next = kLivesPerLine;
  };
  thread_local Cursor cursor;
  if (cursor.next == kLivesPerLine) {
    cursor.line = std::allocate_shared<LifeLine>(LineAllocator<LifeLine>());
    cursor.next = 0;
  }
  return std::shared_ptr<ObjectLife>(cursor.line, &cursor.line->lives[cursor.next++]);
}

}  // namespace

Object::Object() : life_(NextLife()), instanceId_(nextInstanceId++) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

}  // namespace Engine
