/*
 * Passes gem bundle names to the asset-bundle manager, awaiting loads as coroutines and calling
 * unloads directly; every load and unload goes through Manager(), which logs when there is none,
 * and the call then does nothing.
 */
#include "gems/catalogue/gem_bundles.h"

#include "engine/core/log.h"

namespace Velmo::Gems::AssetBundleManagerForGemsExtensions {

namespace {

AssetBundle::AssetBundleManager* Manager() {
  auto* manager = AssetBundle::AssetBundleManager::Instance();
  if (!manager) Engine::Debug::LogError("[GemDB] No AssetBundleManager to load the gem bundles.");
  return manager;
}

}  // namespace

// The views are copied into owning strings, in the order in which the manager receives them.
std::vector<std::string> AllGemBundleNames() {
  std::vector<std::string> names;
  for (std::string_view name : GemBundleNames) names.emplace_back(name);
  return names;
}

Engine::Routine LoadAllGemsBundleEnumerator() {
  if (auto* manager = Manager()) co_await manager->LoadAsyncAssetBundles(AllGemBundleNames());
}

Engine::Routine LoadAsyncAssetBundle(GemBundle bundle) {
  if (auto* manager = Manager()) co_await manager->LoadAsyncAssetBundle(std::string(GemBundleName(bundle)));
}

void UnloadAssetBundle(GemBundle bundle, bool forceUnloadingObjects) {
  if (auto* manager = Manager()) manager->UnloadAsseBundle(std::string(GemBundleName(bundle)), forceUnloadingObjects);
}

}  // namespace Velmo::Gems::AssetBundleManagerForGemsExtensions
