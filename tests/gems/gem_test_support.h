#pragma once
// A fresh application with the GPU sprite manager and the content build's gem bundles loaded;
// the gem materials' counts start and end empty.
#include "engine/core/game_object.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "gems/catalogue/gem_assets.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "tests/support/engine_test.h"

namespace Testing {

class GemBundlesTest : public EngineTest {
 protected:
  GemBundlesTest() {
    Velmo::Gems::GemMaterial::ResetForTesting();
    Engine::GameObject::Create("Main").AddComponent<Velmo::Gems::GPUSpriteManager>();
    auto& bundles =
        Engine::GameObject::Create("AssetBundleManager").AddComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto load = bundles.StartRoutine(Velmo::Gems::AssetBundleManagerForGemsExtensions::LoadAllGemsBundleEnumerator());
    for (int i = 0; i < 10 && load.IsRunning(); ++i) Frame();
  }
  ~GemBundlesTest() override { Velmo::Gems::GemMaterial::ResetForTesting(); }
};

}  // namespace Testing
