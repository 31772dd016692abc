#pragma once
// The ids of the collection categories, read once per run from the packaged JSON resource
// "ChinaBannerConfig" ({"banners": [{"id": ...}, ...]}).
#include <string>
#include <unordered_set>

namespace Velmo::Sparvo {

class CollectionCategories {
 public:
  static const std::unordered_set<std::string>& Ids();
  static bool Contains(const std::string& id) { return Ids().contains(id); }
};

}  // namespace Velmo::Sparvo
