/*
 * Checks that KeyOrder::Sort yields the positions of the keys in ascending order, leaving the keys
 * themselves in place, and that equal keys keep their list order. Fixed cases cover the special
 * values, and a stable sort serves as the reference for larger lists.
 */
#include "gameplay/spatial/key_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace Velmo::Gameplay::Sparvo {
namespace {

std::vector<uint32_t> Order(const std::vector<double>& keys) {
  std::vector<uint32_t> order;
  KeyOrder::Sort(keys, order);
  return order;
}

TEST(KeyOrderTest, OrdersSignsMagnitudesAndInfinitiesAndKeepsTiesInListOrder) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> keys = {3.5, -2, inf, 0, -inf, 1e300, -1e-300, 3.5, -2, 7, 1e-300};
  EXPECT_EQ(Order(keys), (std::vector<uint32_t>{4, 1, 8, 6, 3, 10, 0, 7, 9, 5, 2}));
  EXPECT_TRUE(Order({}).empty());
  EXPECT_EQ(Order({42}), std::vector<uint32_t>{0});
  EXPECT_EQ(Order({0.0, -0.0, 0.0, -1}), (std::vector<uint32_t>{3, 0, 1, 2}));  // -0 ties with 0
}

TEST(KeyOrderTest, AgreesWithAStableSort) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> value(-1000, 1000);
  for (const int count : {2, 100, 5000}) {
    std::vector<double> keys(static_cast<size_t>(count));
    // Rounding puts 5000 values on at most 2001 integers, so ties are certain. Small negatives
    // become -0, which the reference comparison also holds equal to 0.
    for (double& key : keys) key = count == 5000 ? std::round(value(random)) : value(random);  // many ties
    std::vector<uint32_t> expected(keys.size());
    std::iota(expected.begin(), expected.end(), 0u);
    std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
    EXPECT_EQ(Order(keys), expected) << count;
  }
}

}  // namespace
}  // namespace Velmo::Gameplay::Sparvo
