#include "engine/ui/hierarchy_order.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace Engine::UI {

namespace {
// The chain from the root down to t, in a fixed buffer for ordinary depths.
struct Chain {
  static constexpr int kInline = 48;
  const Transform* inlineItems[kInline];
  std::vector<const Transform*> overflow;
  int size = 0;

  explicit Chain(const Transform& t) {
    for (const Transform* p = &t; p; p = p->Parent()) ++size;
    if (size > kInline) overflow.resize(static_cast<size_t>(size));
    int i = size;
    for (const Transform* p = &t; p; p = p->Parent()) Set(--i, p);
  }
  const Transform* At(int i) const { return size > kInline ? overflow[static_cast<size_t>(i)] : inlineItems[i]; }
  void Set(int i, const Transform* t) {
    if (size > kInline)
      overflow[static_cast<size_t>(i)] = t;
    else
      inlineItems[i] = t;
  }
};

int IndexAmongSiblings(const Transform& t) { return t.GetSiblingIndex(); }
}  // namespace

int CompareHierarchyOrder(const Transform& a, const Transform& b) {
  if (&a == &b) return 0;
  const Chain ca(a), cb(b);
  const int common = ca.size < cb.size ? ca.size : cb.size;
  for (int i = 0; i < common; ++i) {
    const Transform* x = ca.At(i);
    const Transform* y = cb.At(i);
    if (x != y) return IndexAmongSiblings(*x) < IndexAmongSiblings(*y) ? -1 : 1;
  }
  // One is an ancestor of the other: the ancestor comes first.
  return ca.size < cb.size ? -1 : 1;
}

}  // namespace Engine::UI
