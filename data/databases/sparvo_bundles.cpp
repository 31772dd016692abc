/*
 * Turns a bundle value into its name and passes loading and unloading on to the asset-bundle
 * manager, if there is one.
 */
#include "data/databases/sparvo_bundles.h"

namespace Velmo::Sparvo {

const char* SparvoBundleName(SparvoBundles bundle) {
  switch (bundle) {
    case SparvoBundles::database: return "database";
  }
  // Reached only by a value cast from outside the enumeration.
  return "database";
}

Engine::Routine AssetBundleManagerExtensions::LoadAsyncAssetBundle(SparvoBundles bundle) {
  auto* manager = Velmo::AssetBundle::AssetBundleManager::Instance();
  if (!manager) {
    Engine::Debug::LogError(std::string("[SparvoDB] No AssetBundleManager to load the bundle ") + SparvoBundleName(bundle));
    co_return;
  }
  // Awaited, so that callers resume only after the manager's routine has ended.
  co_await manager->LoadAsyncAssetBundle(SparvoBundleName(bundle));
}

void AssetBundleManagerExtensions::UnloadAssetBundle(SparvoBundles bundle, bool forceUnloadingObjects) {
  if (auto* manager = Velmo::AssetBundle::AssetBundleManager::Instance())
    manager->UnloadAsseBundle(SparvoBundleName(bundle), forceUnloadingObjects);
}

}  // namespace Velmo::Sparvo
