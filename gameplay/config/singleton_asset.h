#pragma once
// SingletonAsset<T>: a settings asset loaded once from the packaged resource named exactly
// after T's simple type name ("BoardConfig"). The loaded asset is kept for the run by the
// editor-asset loader; a missing resource gives null and is looked for again at the next call.
// An asset with an authoring error throws Engine::AssetError naming the asset and the key.
#include <memory>
#include <string>

#include "engine/core/type_name.h"
#include "engine/io/editor_asset.h"

namespace Velmo::Gameplay::Sparvo {

template <class T>
class SingletonAsset : public Engine::EditorAsset {
 public:
  static std::shared_ptr<T> Instance() {
    static const std::string name = Engine::SimpleTypeName<T>();  // made once: settings are read per flight
    if (auto kept = Engine::EditorAssets::FindLoaded<T>(name)) return kept;  // no file look-up
    if (!Engine::EditorAssets::Exists(name)) return nullptr;
    return Engine::EditorAssets::Load<T>(name);
  }
  // The packaged asset, or a new asset's values when it is not packaged.
  static std::shared_ptr<T> InstanceOrDefault() {
    if (auto asset = Instance()) return asset;
    static const auto fallback = std::make_shared<T>();
    return fallback;
  }
};

}  // namespace Velmo::Gameplay::Sparvo
