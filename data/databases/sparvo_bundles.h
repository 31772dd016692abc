#pragma once
// The application's own asset bundles, named after the enumeration's values, and the forwarders
// to the asset-bundle manager.
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "foundation/bundles/asset_bundle_manager.h"

namespace Velmo::Sparvo {

enum class SparvoBundles { database = 0 };

const char* SparvoBundleName(SparvoBundles bundle);

class AssetBundleManagerExtensions {
 public:
  // The manager's loading routine (ends at once, with an error logged, when there is no manager).
  static Engine::Routine LoadAsyncAssetBundle(SparvoBundles bundle);
  static void UnloadAssetBundle(SparvoBundles bundle, bool forceUnloadingObjects);
  template <class T>
  static std::shared_ptr<T> LoadAssetBundleAsset(SparvoBundles bundle, const std::string& assetName) {
    auto* manager = Velmo::AssetBundle::AssetBundleManager::Instance();
    return manager ? manager->LoadAssetBundleAsset<T>(SparvoBundleName(bundle), assetName) : nullptr;
  }
};

}  // namespace Velmo::Sparvo
