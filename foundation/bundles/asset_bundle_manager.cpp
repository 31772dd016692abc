/*
 * Loads bundle files in routines, files them by name in one map, and hands them out or unloads
 * them. A load opens its file, waits until the request is done and only then writes the map, so
 * lookups made in the meantime still find nothing. The list load runs the single load once per
 * missing name, waiting for each before the next.
 */
#include "foundation/bundles/asset_bundle_manager.h"

#include <stdexcept>

#include "engine/core/dotnet_format.h"
#include "engine/io/paths.h"

namespace Velmo::AssetBundle {

Engine::Ref<AssetBundleManager> AssetBundleManager::instance_;

// A null request counts as done, so an empty group does not wait at all.
bool AssetBundleRequestGroup::KeepWaiting() const {
  for (const auto& r : requests)
    if (r && !r->IsDone()) return true;
  return false;
}

void AssetBundleManager::Awake() { instance_ = this; }

std::string AssetBundleManager::PathFor(const std::string& bundleName) {
  return Engine::Paths::Join(Engine::Paths::Packaged(), "Bundles", bundleName + ".velmobundle");
}

Engine::Routine AssetBundleManager::LoadAsyncAssetBundle(std::string bundleName) {
  if (bundles.contains(bundleName)) co_return;
  // The component can be destroyed while the routine is suspended, so self is tested after the
  // wait, before the map is touched.
  Engine::Ref<AssetBundleManager> self(this);
  auto request = Engine::AssetBundle::LoadFromFileAsync(PathFor(bundleName));
  // Built outside the co_await: GCC 12 destroys a capturing lambda temporary of a co_await
  // operand twice.
  auto loaded = Engine::WaitUntil([request] { return request->IsDone(); });
  co_await loaded;
  if (!self) co_return;
  const auto& bundle = request->GetAssetBundle();
  if (!bundle) {
    Engine::Debug::Log("Failed to load AssetBundle " + bundleName);
    co_return;
  }
  Engine::Debug::Log("Bundle " + bundleName + " has been loaded correctly");
  auto& entry = bundles[bundleName];
  // The first load of a name finds the null entry that bundles[bundleName] has just made. If two
  // loads yield the same bundle, it must stay loaded, hence the comparison.
  if (entry && entry != bundle) entry->Unload(false);
  entry = bundle;
}

Engine::Routine AssetBundleManager::LoadAsyncAssetBundles(std::vector<std::string> bundleNames) {
  Engine::Ref<AssetBundleManager> self(this);
  for (const std::string& name : bundleNames) {
    if (!self) co_return;
    // A name listed twice loads once, as the first load has ended by now; if that one failed, it
    // is tried again.
    if (bundles.contains(name)) continue;
    auto load = StartRoutine(LoadAsyncAssetBundle(name));
    co_await load;
  }
}

void AssetBundleManager::UnloadAsseBundle(const std::string& bundleName, bool unloadAllLoadedObjects) {
  Engine::Debug::Log(Engine::DotNet::Format("[AssetBundleManager] UnloadAsseBundle {0} - unloadAllLoadedObjects: {1}",
                                            bundleName, unloadAllLoadedObjects));
  auto it = bundles.find(bundleName);
  if (it == bundles.end()) return;
  // Keeps the bundle alive past erase, which destroys the map's own pointer.
  auto bundle = it->second;
  bundles.erase(it);
  bundle->Unload(unloadAllLoadedObjects);
}

void AssetBundleManager::UnloadAll(bool unloadAllLoadedObjects) {
  Engine::Debug::Log(Engine::DotNet::Format("[AssetBundleManager] UnloadAll - unloadAllLoadedObjects: {0}",
                                            unloadAllLoadedObjects));
  // Comes first, because a load still running on this component could file its bundle after the
  // map was emptied.
  StopAllRoutines();
  auto loaded = std::move(bundles);
  bundles.clear();
  for (auto& [name, bundle] : loaded) bundle->Unload(unloadAllLoadedObjects);
  Engine::AssetBundle::UnloadAllAssetBundles(unloadAllLoadedObjects);
}

std::shared_ptr<Engine::AssetBundle> AssetBundleManager::GetBundle(const std::string& bundleName) const {
  auto it = bundles.find(bundleName);
  if (it == bundles.end()) throw std::out_of_range("The asset bundle '" + bundleName + "' is not loaded.");
  return it->second;
}

void AssetBundleManager::ShowBundleAssetNames(const std::string& bundleName) const {
  for (const std::string& name : GetBundle(bundleName)->GetAllAssetNames()) Engine::Debug::Log(name);
}

std::shared_ptr<Engine::AssetBundle> AssetBundleManager::Find(const std::string& bundleName) const {
  auto it = bundles.find(bundleName);
  return it == bundles.end() ? nullptr : it->second;
}

std::shared_ptr<Engine::AssetBundle> AssetBundleManager::FindForAsyncLoad(const std::string& bundleName) const {
  auto bundle = Find(bundleName);
  if (!bundle) Engine::Debug::LogError("[LoadBundleAssetAsync] " + bundleName + " bundle should be loaded before loading asset");
  return bundle;
}

}  // namespace Velmo::AssetBundle
