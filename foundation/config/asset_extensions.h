#pragma once
// AssetExtensions: an asset's fields walked by type, in declaration order.
#include <vector>

#include "engine/io/editor_asset.h"

namespace Velmo::Sparvo {

class AssetExtensions {
 public:
  // The objects of the asset's non-public fields that are a T (or derive from it), in
  // declaration order; empty fields and objects of other types are left out. Made afresh on
  // each call.
  template <class T>
  static std::vector<T*> FieldsSubclassOf(Engine::EditorAsset& asset) {
    std::vector<T*> found;
    for (Engine::EditorObject* field : asset.NonPublicFields())
      if (auto* typed = dynamic_cast<T*>(field)) found.push_back(typed);
    return found;
  }
};

}  // namespace Velmo::Sparvo
