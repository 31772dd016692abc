/*
 * Checks that generators with equal seeds stay in step through mixed int and float draws, and that
 * the shared default can be replaced and restored.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Engine::Random;

TEST(RandomTest, SeededDrawsRepeatAndStayInRange) {
  Random a(42), b(42);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    // The upper bound is excluded: -2 to 2 are the five values that seen must hold.
    const int x = a.Range(-2, 3);
    EXPECT_EQ(x, b.Range(-2, 3));
    EXPECT_GE(x, -2);
    EXPECT_LT(x, 3);
    seen.insert(x);
    const float f = a.Range(0.25f, 0.5f);
    EXPECT_EQ(f, b.Range(0.25f, 0.5f));
    EXPECT_GE(f, 0.25f);
    EXPECT_LE(f, 0.5f);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(a.Range(5, 5), 5);
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(a.Range(5, 3), 5);
  EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
  // Reseeding starts the sequence again.
  a.Seed(9);
  b.Seed(9);
  EXPECT_EQ(a.Range(0, 1 << 30), b.Range(0, 1 << 30));
}

TEST(RandomTest, DefaultInstanceCanBeReplaced) {
  struct Scripted : Random {
    int draws = 0;
    int Range(int minInclusive, int) override {
      ++draws;
      return minInclusive;
    }
  };
  auto scripted = std::make_shared<Scripted>();
  Random::SetDefault(scripted);
  EXPECT_EQ(&Random::Default(), scripted.get());
  EXPECT_EQ(Random::Default().Range(3, 10), 3);
  EXPECT_EQ(scripted->draws, 1);
  // Null drops the scripted generator, so later tests do not draw from it.
  Random::SetDefault(nullptr);
  EXPECT_NE(&Random::Default(), scripted.get());
}

}  // namespace
