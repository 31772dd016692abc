/*
 * Narrows the save database's unlocked gem ids to one catalogue pack, using a set of the pack's
 * keys so that the catalogue is walked only once per call.
 */
#include "gem_collection/levels/gem_manager_extensions.h"

#include <unordered_set>

#include "data/databases/sparvo_db.h"
#include "gems/catalogue/pack_extensions.h"

namespace Velmo::Sparvo {

std::vector<std::string> GemManagerExtensions::GetUnlockedIds(Velmo::Gems::PACK pack) {
  std::unordered_set<std::string> inPack;
  for (const auto* gem : Velmo::Gems::PackExtensions::Gems(pack)) inPack.insert(gem->key);
  std::vector<std::string> ids;
  std::unordered_set<std::string> seen;
  // insert(id).second is false for a repeat, so a, b, a comes out as a, b.
  for (auto& id : SparvoDB::GetUnlockedGemIds())
    if (inPack.contains(id) && seen.insert(id).second) ids.push_back(std::move(id));
  return ids;
}

int GemManagerExtensions::GetUnlockedCount(Velmo::Gems::PACK pack) {
  return static_cast<int>(GetUnlockedIds(pack).size());
}

}  // namespace Velmo::Sparvo
