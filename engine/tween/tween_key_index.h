#pragma once
// KeyIndex: the tween records filed under a key (a target's address, an id's value), so an
// operation on one target or id visits its own records rather than every live tween. Each key's
// records form one list threaded through links kept per record; the keys sit in an
// open-addressing table (linear probing, removal by shifting the run back). Once the table and
// the links have grown to the most keys and records held at once, filing allocates nothing.
// A key narrows the candidates only (an address may be a new object's by now): callers still
// match each record they are given in full.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::TweenDetail {

class KeyIndex {
 public:
  static constexpr std::uint32_t kEnd = 0xffffffffu;

  // Room for the records 0 .. records - 1; never shrinks.
  void Resize(std::size_t records);
  // Files the record under the key, out of the one it had; key 0 files it under none.
  void Set(std::uint32_t record, std::uintptr_t key);
  std::uintptr_t KeyOf(std::uint32_t record) const { return links_[record].key; }
  // The records under a key: the first, then each one's next, kEnd after the last.
  std::uint32_t First(std::uintptr_t key) const;
  std::uint32_t Next(std::uint32_t record) const { return links_[record].next; }

 private:
  struct Link {
    std::uintptr_t key = 0;
    std::uint32_t prev = kEnd, next = kEnd;
  };
  struct Slot {
    std::uintptr_t key = 0;  // 0: empty
    std::uint32_t head = kEnd;
  };
  std::size_t Home(std::uintptr_t key) const;
  // The key's slot, or the empty one where it would go.
  std::size_t Find(std::uintptr_t key) const;
  void Unlink(std::uint32_t record);
  void Erase(std::size_t slot);
  void Grow();

  std::vector<Link> links_;
  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::size_t used_ = 0;
  int bits_ = 0;  // log2 of slots_.size()
};

}  // namespace Engine::TweenDetail
