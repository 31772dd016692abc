#pragma once
// PuppetDB: the character templates of the "puppets" bundle by asset name, loaded once and
// kept for the run; AssetBundleExtensionsForPuppets loads the bundle and its assets.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/type_name.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "gems/puppets/puppet.h"
#include "gems/puppets/puppet_template.h"

namespace Velmo::Puppet {

class PuppetDB {
 public:
  enum class PuppetBundle { puppets = 0 };
  static std::string BundleName(PuppetBundle bundle);

  // The template of that asset name, loaded from the bundle on first ask; null while the
  // bundle is not loaded or holds no such asset (a later ask may find it).
  static std::shared_ptr<PuppetTemplate> GetPuppetTemplate(const std::string& assetName);
  // The template named after T's class; a template of another class is a programming error.
  template <class T>
  static std::shared_ptr<PuppetTemplate> GetPuppetTemplate() {
    auto found = GetPuppetTemplate(std::string(Engine::SimpleTypeName<T>()));
    if (found && found->ClassName() != Engine::SimpleTypeName<T>())
      throw std::logic_error("PuppetDB: the template '" + std::string(Engine::SimpleTypeName<T>()) + "' is a " +
                             found->ClassName());
    return found;
  }
};

class AssetBundleExtensionsForPuppets {
 public:
  // Loads every character bundle ("puppets"), for the start-up sequence to step.
  static Engine::Routine LoadAllPuppetBundleEnumerator();
  template <class T>
  static std::shared_ptr<T> LoadAssetBundleAsset(PuppetDB::PuppetBundle bundle, const std::string& assetName) {
    auto* manager = Velmo::AssetBundle::AssetBundleManager::Instance();
    return manager ? manager->LoadAssetBundleAsset<T>(PuppetDB::BundleName(bundle), assetName) : nullptr;
  }
};

}  // namespace Velmo::Puppet
