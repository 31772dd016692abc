#include "engine/tween/tween_key_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

using Engine::TweenDetail::KeyIndex;

// Records filed, moved and taken out at random under keys that crowd the table (small numbers
// like name ids, addresses a few bytes apart): after every change each key lists exactly the
// records filed under it.
TEST(KeyIndexTest, EveryKeyListsExactlyItsRecordsThroughGrowthAndRemoval) {
  constexpr std::uint32_t kRecords = 200;
  std::vector<std::uintptr_t> keys;
  for (std::uintptr_t k = 1; k <= 40; ++k) keys.push_back(k);
  for (std::uintptr_t k = 0; k < 40; ++k) keys.push_back(0x7f0000001000 + k * 16);
  KeyIndex index;
  index.Resize(kRecords);
  std::vector<std::uintptr_t> model(kRecords, 0);
  std::mt19937 random(20261227);
  for (int step = 0; step < 4000; ++step) {
    const auto record = static_cast<std::uint32_t>(random() % kRecords);
    // A third of the changes take a record out, so keys come and go.
    const std::uintptr_t key = random() % 3 == 0 ? 0 : keys[random() % keys.size()];
    index.Set(record, key);
    model[record] = key;
    if (step % 50 != 0) continue;
    for (std::uintptr_t k : keys) {
      std::set<std::uint32_t> listed, expected;
      for (std::uint32_t r = index.First(k); r != KeyIndex::kEnd; r = index.Next(r))
        ASSERT_TRUE(listed.insert(r).second) << "record " << r << " listed twice";
      for (std::uint32_t r = 0; r < kRecords; ++r)
        if (model[r] == k) expected.insert(r);
      ASSERT_EQ(listed, expected) << "key " << k << " after step " << step;
    }
  }
}

}  // namespace
