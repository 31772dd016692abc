#pragma once
// GemsForCreativeShop: a gem pack split into the player's locked and unlocked gems, per cut
// name, each list in catalogue order. The free mode's tray is built from it.
#include <map>
#include <string>
#include <vector>

#include "gems/catalogue/pack.h"

namespace Velmo::Sparvo {

struct GemsForCreativeShop {
  using PerCut = std::map<std::string, std::vector<std::string>>;

  GemsForCreativeShop(PerCut lockedGems_, PerCut unlockedGems_)
      : lockedGems(std::move(lockedGems_)), unlockedGems(std::move(unlockedGems_)) {}

  // Unlocked: the gem ids of the save database's unlocked assets.
  static GemsForCreativeShop FromPack(Gems::PACK pack);

  PerCut lockedGems;
  PerCut unlockedGems;
};

}  // namespace Velmo::Sparvo
