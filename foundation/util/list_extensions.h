#pragma once
// ListExtensions: an in-place Fisher-Yates shuffle on the engine's random numbers.
#include <cstddef>
#include <utility>

#include "engine/core/random.h"

namespace Velmo::Sparvo {

class ListExtensions {
 public:
  // For i from 0 while i < count - 1: swaps item i with an item drawn in [i, count - 1]. A list
  // of fewer than two items stays as it is and draws nothing.
  template <class List>
  static void Shuffle(List& list, Engine::Random& random = Engine::Random::Default()) {
    const int count = static_cast<int>(std::size(list));
    for (int i = 0; i < count - 1; ++i) {
      const int r = random.Range(i, count);
      using std::swap;
      swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(r)]);
    }
  }
};

}  // namespace Velmo::Sparvo
