#include "engine/tween/tween_key_index.h"

#include <algorithm>

namespace Engine::TweenDetail {

void KeyIndex::Resize(std::size_t records) {
  if (records > links_.size()) links_.resize(records);
}

std::size_t KeyIndex::Home(std::uintptr_t key) const {
  // Multiplicative hashing, the product's top bits: addresses and small numbers both spread.
  return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
}

std::size_t KeyIndex::Find(std::uintptr_t key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Home(key);
  while (slots_[i].key != 0 && slots_[i].key != key) i = (i + 1) & mask;
  return i;
}

std::uint32_t KeyIndex::First(std::uintptr_t key) const {
  if (key == 0 || used_ == 0) return kEnd;
  const Slot& slot = slots_[Find(key)];
  return slot.key == key ? slot.head : kEnd;
}

void KeyIndex::Set(std::uint32_t record, std::uintptr_t key) {
  if (links_[record].key == key) return;
  if (links_[record].key != 0) Unlink(record);
  if (key == 0) return;
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  Slot& slot = slots_[Find(key)];
  if (slot.key == 0) {
    slot.key = key;
    ++used_;
  }
  links_[record] = {key, kEnd, slot.head};
  if (slot.head != kEnd) links_[slot.head].prev = record;
  slot.head = record;
}

void KeyIndex::Unlink(std::uint32_t record) {
  const Link link = links_[record];
  links_[record] = Link{};
  if (link.next != kEnd) links_[link.next].prev = link.prev;
  if (link.prev != kEnd) {
    links_[link.prev].next = link.next;
    return;
  }
  const std::size_t slot = Find(link.key);
  slots_[slot].head = link.next;
  if (link.next == kEnd) Erase(slot);
}

// Empties a slot and moves back the entries after it in its run that may sit there, so that
// every key stays reachable from its home without gaps.
void KeyIndex::Erase(std::size_t slot) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = slot;
  for (std::size_t j = (hole + 1) & mask; slots_[j].key != 0; j = (j + 1) & mask) {
    const std::size_t home = Home(slots_[j].key);
    // The entry at j may fill the hole unless its home lies cyclically in (hole, j].
    const bool homeAfterHole = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (homeAfterHole) continue;
    slots_[hole] = slots_[j];
    hole = j;
  }
  slots_[hole] = Slot{};
  --used_;
}

void KeyIndex::Grow() {
  std::vector<Slot> old = std::move(slots_);
  bits_ = std::max(bits_ + 1, 4);
  slots_.assign(std::size_t{1} << bits_, Slot{});
  for (const Slot& s : old)
    if (s.key != 0) slots_[Find(s.key)] = s;
}

}  // namespace Engine::TweenDetail
