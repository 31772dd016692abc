#pragma once
// KeyOrder: the positions of a list of doubles in ascending order of their values, by a radix
// sort on the values' bits (linear in the count; equal values keep their list order). No value
// may be a NaN.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace Velmo::Gameplay::Sparvo {

class KeyOrder {
 public:
  // order[k] receives the position of the k-th smallest key.
  static void Sort(std::span<const double> keys, std::vector<uint32_t>& order) {
    const size_t count = keys.size();
    std::vector<Item> items(count), spare(count);
    std::array<std::array<uint32_t, kBuckets>, kPasses> counts{};
    for (size_t i = 0; i < count; ++i) {
      const uint64_t key = Ordered(keys[i]);
      items[i] = {key, static_cast<uint32_t>(i)};
      for (int pass = 0; pass < kPasses; ++pass) ++counts[pass][Digit(key, pass)];
    }
    for (int pass = 0; pass < kPasses; ++pass) {
      std::array<uint32_t, kBuckets>& bucket = counts[static_cast<size_t>(pass)];
      if (bucket[Digit(items.empty() ? 0 : items[0].key, pass)] == count) continue;  // one digit for all
      uint32_t start = 0;
      for (uint32_t& n : bucket) start += std::exchange(n, start);
      for (const Item& item : items) spare[bucket[Digit(item.key, pass)]++] = item;
      items.swap(spare);
    }
    order.resize(count);
    for (size_t k = 0; k < count; ++k) order[k] = items[k].position;
  }

 private:
  static constexpr int kBits = 11;
  static constexpr int kPasses = (64 + kBits - 1) / kBits;
  static constexpr size_t kBuckets = size_t{1} << kBits;

  struct Item {
    uint64_t key;
    uint32_t position;
  };

  // The bits of a double as an unsigned number of the same order (-0 and 0 are one value).
  static uint64_t Ordered(double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value == 0 ? 0.0 : value);
    return (bits >> 63) != 0 ? ~bits : bits | (uint64_t{1} << 63);
  }
  static size_t Digit(uint64_t key, int pass) { return static_cast<size_t>((key >> (pass * kBits)) & (kBuckets - 1)); }
};

}  // namespace Velmo::Gameplay::Sparvo
