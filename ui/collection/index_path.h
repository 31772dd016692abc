/*
 * Names an item by two numbers and lets it serve as a hash key: the constructor computes the hash,
 * and std::hash passes the stored value on.
 */
#pragma once
// IndexPath: the place of one item in a collection view, a section and an item number.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Velmo::UI {

class IndexPath {
 public:
  IndexPath() : IndexPath(0, 0) {}
  IndexPath(int32_t section, int32_t item) : Section(section), Item(item), _hashCode(Combine(section, item)) {}

  int32_t GetHashCode() const { return _hashCode; }
  bool Equals(const IndexPath& other) const { return Section == other.Section && Item == other.Item; }
  bool operator==(const IndexPath& other) const { return Equals(other); }
  bool operator!=(const IndexPath& other) const { return !Equals(other); }
  // "{section} {item}".
  std::string ToString() const { return std::to_string(Section) + " " + std::to_string(Item); }

  static const IndexPath undefined;
  static const IndexPath Zero;

  // Build a new path instead of writing to Section or Item, since only the constructor computes
  // the hash.
  int32_t Section;
  int32_t Item;

 private:
  static int32_t Combine(int32_t section, int32_t item) {
    // Unsigned, so large sections wrap instead of overflowing; the product is taken before the
    // XOR. (1, 2) gives 397 ^ 2 = 399.
    const uint32_t h = static_cast<uint32_t>(section) * 397u ^ static_cast<uint32_t>(item);
    return static_cast<int32_t>(h);
  }
  int32_t _hashCode;
};

inline const IndexPath IndexPath::undefined{-1, -1};
inline const IndexPath IndexPath::Zero{0, 0};

}  // namespace Velmo::UI

template <>
struct std::hash<Velmo::UI::IndexPath> {
  size_t operator()(const Velmo::UI::IndexPath& p) const noexcept {
    // Going through uint32_t keeps a negative hash from being sign-extended in a 64-bit size_t.
    return static_cast<size_t>(static_cast<uint32_t>(p.GetHashCode()));
  }
};
