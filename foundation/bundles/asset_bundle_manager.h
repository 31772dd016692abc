#pragma once
// AssetBundleManager: the one scene component that loads the game's asset bundles by name
// ("audio", "database", "gems", "embosses", "puppets", a language's font bundle), keeps the
// loaded ones, loads assets from them and unloads them. Bundle files live in the packaged data
// folder: <packaged>/Bundles/<name>.velmobundle.
//
//   co_await manager.LoadAsyncAssetBundle("gems");
//   auto atlas = manager.LoadAssetBundleAsset<Engine::BytesAsset>("gems", "atlas");
//
// A load tests "already loaded" only when it starts: two loads of one name started before
// either completes both open the file, and the later one to complete replaces the earlier,
// whose bundle is then unloaded (its loaded assets stay).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/io/asset_bundle.h"

namespace Velmo::AssetBundle {

// Waits for a set of asset loads: keeps waiting while one of them is not done.
class AssetBundleRequestGroup {
 public:
  std::vector<std::shared_ptr<Engine::AssetBundleRequest>> requests;

  void Add(std::shared_ptr<Engine::AssetBundleRequest> request) { requests.push_back(std::move(request)); }
  bool KeepWaiting() const;
  // The wait for a routine: co_await group->Wait();
  auto Wait() const {
    return Engine::WaitWhile([requests = requests] {
      for (const auto& r : requests)
        if (r && !r->IsDone()) return true;
      return false;
    });
  }
};

class AssetBundleManager : public Engine::Component {
 public:
  // The live manager (the latest created); null when there is none.
  static AssetBundleManager* Instance() { return instance_.Get(); }

  // Loaded bundles by name (exact, case-sensitive).
  std::map<std::string, std::shared_ptr<Engine::AssetBundle>> bundles;

  Engine::Routine LoadAsyncAssetBundle(std::string bundleName);
  // Loads the bundles one after the other, skipping those already loaded.
  Engine::Routine LoadAsyncAssetBundles(std::vector<std::string> bundleNames);

  // The asset of that path (or name) and type from a loaded bundle; null when the bundle is
  // not loaded or holds no such asset.
  template <class T>
  std::shared_ptr<T> LoadAssetBundleAsset(const std::string& bundleName, const std::string& path) {
    auto bundle = Find(bundleName);
    return bundle ? bundle->LoadAsset<T>(path) : nullptr;
  }
  template <class T>
  std::shared_ptr<Engine::AssetBundleRequest> LoadBundleAssetAsync(const std::string& bundleName, const std::string& path) {
    auto bundle = FindForAsyncLoad(bundleName);
    return bundle ? bundle->LoadAssetAsync<T>(path) : nullptr;
  }
  template <class T>
  std::shared_ptr<AssetBundleRequestGroup> LoadBundleAssetAsync(const std::string& bundleName,
                                                                const std::vector<std::string>& paths) {
    auto bundle = FindForAsyncLoad(bundleName);
    if (!bundle) return nullptr;
    auto group = std::make_shared<AssetBundleRequestGroup>();
    for (const std::string& path : paths) group->Add(bundle->LoadAssetAsync<T>(path));
    return group;
  }

  void UnloadAsseBundle(const std::string& bundleName, bool unloadAllLoadedObjects);
  void UnloadAll(bool unloadAllLoadedObjects);

  // The loaded bundle; throws std::out_of_range naming it when it is not loaded.
  std::shared_ptr<Engine::AssetBundle> GetBundle(const std::string& bundleName) const;
  // Logs every asset name of a loaded bundle, one line each.
  void ShowBundleAssetNames(const std::string& bundleName) const;

  // <packaged data folder>/Bundles/<name>.velmobundle.
  static std::string PathFor(const std::string& bundleName);

 protected:
  void Awake() override;

 private:
  std::shared_ptr<Engine::AssetBundle> Find(const std::string& bundleName) const;
  std::shared_ptr<Engine::AssetBundle> FindForAsyncLoad(const std::string& bundleName) const;

  static Engine::Ref<AssetBundleManager> instance_;
};

}  // namespace Velmo::AssetBundle
