/*
 * Groups a pack's gems by cut in one pass over GemsInPack, whose catalogue order carries over to
 * the groups and their gems.
 */
#include "gems/catalogue/pack_extensions.h"

#include <algorithm>

namespace Velmo::Gems::PackExtensions {

std::vector<std::pair<std::string, std::vector<const GemInfos*>>> PerShape(const GemDB& db, PACK pack) {
  std::vector<std::pair<std::string, std::vector<const GemInfos*>>> groups;
  for (const GemInfos* gem : db.GemsInPack(pack)) {
    const std::string cut(ShapeTypeName(gem->shape));
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& group) { return group.first == cut; });
    // Taking insert's result matters: growing the vector can invalidate the old iterator.
    if (it == groups.end()) it = groups.insert(groups.end(), {cut, {}});
    it->second.push_back(gem);
  }
  return groups;
}

}  // namespace Velmo::Gems::PackExtensions
