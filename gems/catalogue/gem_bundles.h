#pragma once
// Loading of the gem asset bundles ("gems", "embosses") through the asset-bundle manager.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "gems/catalogue/pack.h"

namespace Velmo::Gems::AssetBundleManagerForGemsExtensions {

// The names of all gem bundles, in value order.
std::vector<std::string> AllGemBundleNames();

// Loads every gem bundle, one after the other, across frames. Without a bundle manager it logs
// an error and ends at once.
Engine::Routine LoadAllGemsBundleEnumerator();
Engine::Routine LoadAsyncAssetBundle(GemBundle bundle);
void UnloadAssetBundle(GemBundle bundle, bool forceUnloadingObjects);

// The named asset of a loaded gem bundle; null when the bundle is not loaded or lacks it.
template <class T>
std::shared_ptr<T> LoadAssetBundleAsset(GemBundle bundle, const std::string& assetName) {
  auto* manager = AssetBundle::AssetBundleManager::Instance();
  return manager ? manager->LoadAssetBundleAsset<T>(std::string(GemBundleName(bundle)), assetName) : nullptr;
}

}  // namespace Velmo::Gems::AssetBundleManagerForGemsExtensions
