#pragma once
// Operations on a pack of the catalogue.
#include <string>
#include <utility>
#include <vector>

#include "gems/catalogue/gem_db.h"

namespace Velmo::Gems::PackExtensions {

// The pack's gems in catalogue order.
inline std::vector<const GemInfos*> Gems(PACK pack) { return GemDB::Instance().GemsInPack(pack); }

// The pack's gems grouped by cut name: cuts in order of first appearance in the catalogue
// order, gems in catalogue order; cuts without a gem in the pack are absent.
std::vector<std::pair<std::string, std::vector<const GemInfos*>>> PerShape(const GemDB& db, PACK pack);
inline std::vector<std::pair<std::string, std::vector<const GemInfos*>>> PerShape(PACK pack) {
  return PerShape(GemDB::Instance(), pack);
}

}  // namespace Velmo::Gems::PackExtensions
