/*
 * Sorts a pack's gems into locked and unlocked lists by cut, using the player's unlocked ids.
 */
#include "game_screen/modes/gems_for_creative_shop.h"

#include <unordered_set>

#include "data/databases/sparvo_db.h"
#include "gems/catalogue/pack_extensions.h"

namespace Velmo::Sparvo {

GemsForCreativeShop GemsForCreativeShop::FromPack(Gems::PACK pack) {
  const std::vector<std::string> ids = SparvoDB::GetUnlockedGemIds();
  const std::unordered_set<std::string> unlocked(ids.begin(), ids.end());
  // A cut without gems on one side has no entry in that map, so readers should look it up with
  // find.
  PerCut lockedGems, unlockedGems;
  for (const Gems::GemInfos* gem : Gems::PackExtensions::Gems(pack)) {
    const std::string cut(Gems::ShapeTypeName(gem->shape));
    (unlocked.contains(gem->key) ? unlockedGems : lockedGems)[cut].push_back(gem->key);
  }
  return {std::move(lockedGems), std::move(unlockedGems)};
}

}  // namespace Velmo::Sparvo
