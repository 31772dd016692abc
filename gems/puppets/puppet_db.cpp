/*
 * Hands out character templates by asset name, keeping each loaded one in a service of the running
 * application. A miss goes to the bundle manager through LoadAssetBundleAsset, and the result is
 * shared by later callers.
 */
#include "gems/puppets/puppet_db.h"

#include "engine/core/application.h"

namespace Velmo::Puppet {

namespace {
// The templates asked for in this run, by asset name.
struct PuppetTemplateCache final : Engine::Service {
  std::map<std::string, std::shared_ptr<PuppetTemplate>> cachedPuppetTemplates;
};
}  // namespace

std::string PuppetDB::BundleName(PuppetBundle bundle) {
  switch (bundle) {
    case PuppetBundle::puppets: return "puppets";
  }
  return std::to_string(static_cast<int>(bundle));
}

std::shared_ptr<PuppetTemplate> PuppetDB::GetPuppetTemplate(const std::string& assetName) {
  auto& cache = Engine::Application::Current().GetService<PuppetTemplateCache>().cachedPuppetTemplates;
  if (auto it = cache.find(assetName); it != cache.end()) return it->second;
  auto loaded = AssetBundleExtensionsForPuppets::LoadAssetBundleAsset<PuppetTemplate>(PuppetBundle::puppets, assetName);
  // A null result is not stored, so a request made too early does not block a later one.
  if (loaded) cache[assetName] = loaded;
  return loaded;
}

namespace {
// Ends at once, which gives the start-up sequence something to step when there is no manager.
Engine::Routine NothingToLoad() { co_return; }
}  // namespace

Engine::Routine AssetBundleExtensionsForPuppets::LoadAllPuppetBundleEnumerator() {
  auto* manager = Velmo::AssetBundle::AssetBundleManager::Instance();
  if (!manager) return NothingToLoad();
  return manager->LoadAsyncAssetBundles({PuppetDB::BundleName(PuppetDB::PuppetBundle::puppets)});
}

}  // namespace Velmo::Puppet
