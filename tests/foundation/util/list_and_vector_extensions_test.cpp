/*
 * Checks the list shuffle and the rotation of 2D vectors. The shuffle gets a random source with
 * predictable answers, so its draws and the final order can be compared exactly.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <utility>
#include <vector>

#include "foundation/util/list_extensions.h"
#include "foundation/util/vector_extensions.h"

namespace {

using Velmo::Sparvo::ListExtensions;

// Records each draw and answers the top of the range.
struct RecordingRandom : Engine::Random {
  std::vector<std::pair<int, int>> draws;
  int Range(int minInclusive, int maxExclusive) override {
    draws.emplace_back(minInclusive, maxExclusive);
    return maxExclusive - 1;
  }
  using Engine::Random::Range;
};

TEST(ListExtensionsTest, FisherYatesDrawsEachStepFromTheRest) {
  RecordingRandom random;
  std::vector<char> list = {'a', 'b', 'c', 'd', 'e'};
  ListExtensions::Shuffle(list, random);
  // Step i draws from [i, 5). The last element has nothing left to swap with, so five elements
  // take four draws.
  EXPECT_EQ(random.draws, (std::vector<std::pair<int, int>>{{0, 5}, {1, 5}, {2, 5}, {3, 5}}));
  // Each draw answers 4, so place i swaps with the last: ebcda, eacdb, eabdc, eabcd.
  EXPECT_EQ(list, (std::vector<char>{'e', 'a', 'b', 'c', 'd'}));
}

TEST(ListExtensionsTest, ShortListsDrawNothing) {
  RecordingRandom random;
  std::vector<int> one = {7};
  std::vector<int> none;
  ListExtensions::Shuffle(one, random);
  ListExtensions::Shuffle(none, random);
  EXPECT_TRUE(random.draws.empty());
  EXPECT_EQ(one, std::vector<int>{7});
}

TEST(VectorExtensionsTest, RotateCounterClockwise) {
  const Engine::Vector2 up = Velmo::Utility::VectorExtensions::Rotate({1, 0}, std::numbers::pi_v<float> / 2);
  // A tolerance is needed because the float nearest π/2 has a cosine that is not quite 0.
  EXPECT_NEAR(up.x, 0, 1e-6f);
  EXPECT_NEAR(up.y, 1, 1e-6f);
  const Engine::Vector2 turned = Velmo::Utility::VectorExtensions::Rotate({2, 1}, std::numbers::pi_v<float>);
  EXPECT_NEAR(turned.x, -2, 1e-6f);
  EXPECT_NEAR(turned.y, -1, 1e-6f);
}

}  // namespace
