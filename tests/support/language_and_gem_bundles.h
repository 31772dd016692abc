#pragma once
// Screens drawn as the game draws them: the current language's own font bundle and the gem
// bundles, loaded from the packaged folder (the build's, after Engine::Paths::Reset()).
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/paths.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/localization_manager.h"
#include "gems/catalogue/gem_assets.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/gpu/gpu_sprite_manager.h"

namespace Testing {

// The fonts of the device's language, from its bundle (left as they are when it is missing).
inline void InstallLanguageFontBundle() {
  const std::string bundleName = Velmo::Loc::LocalizationManager::CurrentLanguage().assetBundle;
  auto bundle = Engine::AssetBundle::LoadFromFile(Engine::Paths::Join(Engine::Paths::Bundles(), bundleName + ".velmobundle"));
  if (bundle) Velmo::Loc::FontManager::Init(*bundle->LoadAsset<Velmo::Loc::LanguageStyleFont>("LanguageStyleFont"));
}

// The GPU sprite manager and every gem bundle, loaded in at most ten frames; the gem materials'
// counts start empty (a test resets them again when it ends).
inline void LoadGemBundles(Engine::Application& app) {
  Velmo::Gems::GemMaterial::ResetForTesting();
  Engine::GameObject::Create("Gems").AddComponent<Velmo::Gems::GPUSpriteManager>();
  auto& bundles = Engine::GameObject::Create("AssetBundleManager").AddComponent<Velmo::AssetBundle::AssetBundleManager>();
  auto load = bundles.StartRoutine(Velmo::Gems::AssetBundleManagerForGemsExtensions::LoadAllGemsBundleEnumerator());
  for (int i = 0; i < 10 && load.IsRunning(); ++i) app.Frame(1.0 / 60.0);
}

}  // namespace Testing
