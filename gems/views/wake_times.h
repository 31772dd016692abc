#pragma once
// WakeTimes<T>: for each slot (a small dense index), the reading of a clock that only moves
// forward at which the slot is to be visited, or none. MarkDue hands over, a bit per slot, the
// slots whose time the clock reached and forgets their times: a pass over one value per slot,
// without a branch per slot (T is float or double), which costs less than following lists of
// slots filed by time would, since filing and refiling is done for a few slots in every frame
// and a list's neighbours are as good as random in memory.
#include <emmintrin.h>

#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace Velmo::Gems {

template <class T>
class WakeTimes {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);

 public:
  static constexpr T Never = std::numeric_limits<T>::infinity();

  void Reserve(size_t slots) { times.reserve(RoundUp(slots)); }
  // Room for that many slots (the new ones wait for nothing).
  void Resize(size_t slots) {
    count = slots;
    times.resize(RoundUp(slots), Never);
    for (size_t i = slots; i < times.size(); ++i) times[i] = Never;
  }
  void ForgetAll() { std::fill(times.begin(), times.end(), Never); }
  void Set(size_t slot, T at) { times[slot] = at; }
  void Forget(size_t slot) { times[slot] = Never; }
  T At(size_t slot) const { return times[slot]; }

  // ORs into marks (a bit per slot, 64 to a word) the slots whose time is at most `now`.
  void MarkDue(T now, std::vector<uint64_t>& marks) {
    for (size_t word = 0; word < marks.size() && word * 64 < count; ++word) {
      T* at = &times[word * 64];
      const uint64_t due = DueIn64(at, now);
      if (!due) continue;
      marks[word] |= due;
      for (uint64_t left = due; left; left &= left - 1) at[__builtin_ctzll(left)] = Never;
    }
  }

 private:
  // Times are kept in whole words of 64 slots, so the pass needs no tail.
  static size_t RoundUp(size_t slots) { return (slots + 63) / 64 * 64; }
  static uint64_t DueIn64(const T* at, T now) {
    uint64_t due = 0;
    if constexpr (std::is_same_v<T, float>) {
      const __m128 n = _mm_set1_ps(now);
      for (int i = 0; i < 64; i += 4)
        due |= static_cast<uint64_t>(_mm_movemask_ps(_mm_cmple_ps(_mm_loadu_ps(at + i), n))) << i;
    } else {
      const __m128d n = _mm_set1_pd(now);
      for (int i = 0; i < 64; i += 2)
        due |= static_cast<uint64_t>(_mm_movemask_pd(_mm_cmple_pd(_mm_loadu_pd(at + i), n))) << i;
    }
    return due;
  }

  size_t count = 0;
  std::vector<T> times;
};

}  // namespace Velmo::Gems
