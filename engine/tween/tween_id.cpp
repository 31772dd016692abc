/*
 * Interns tween names, so that ids hold and compare one integer instead of text; stored names stay
 * for the whole run.
 */
#include "engine/tween/tween_id.h"

#include <deque>
#include <unordered_map>

namespace Engine {
namespace {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Interned names: index + 1 is the id's value. Main thread only, like the tweens.
struct NameTable {
  // A deque keeps its strings in place as it grows, so views returned by Name stay valid.
  std::deque<std::string> names;
  std::unordered_map<std::string, std::uintptr_t, NameHash, std::equal_to<>> index;
};

NameTable& Names() {
  static NameTable table;
  return table;
}

}  // namespace

TweenId::TweenId(std::string_view name) : kind_(Kind::Name) {
  NameTable& table = Names();
  auto it = table.index.find(name);
  if (it == table.index.end()) {
    table.names.emplace_back(name);
    // The size after the insertion is index + 1, which leaves 0 free to mean no id.
    it = table.index.emplace(table.names.back(), table.names.size()).first;
  }
  value_ = it->second;
}

std::string_view TweenId::Name() const {
  if (kind_ != Kind::Name) return {};
  return Names().names[value_ - 1];
}

}  // namespace Engine
