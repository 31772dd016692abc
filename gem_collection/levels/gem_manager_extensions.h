#pragma once
// Counts of the gems the save database has unlocked, per pack of the catalogue.
#include <string>
#include <vector>

#include "gems/catalogue/pack.h"

namespace Velmo::Sparvo {

class GemManagerExtensions {
 public:
  // The unlocked ids that are gems of the pack, each once, in the save database's order.
  static std::vector<std::string> GetUnlockedIds(Velmo::Gems::PACK pack);
  static int GetUnlockedCount(Velmo::Gems::PACK pack);
};

}  // namespace Velmo::Sparvo
