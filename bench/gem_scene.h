#pragma once
// The scene the gem and board benchmarks start from: logging off, the GPU sprite manager on
// "Main", the gem bundles loaded, and an orthographic main camera.
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "gems/catalogue/gem_assets.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/gpu/gpu_sprite_manager.h"

namespace Bench {

inline void LoadGemScene(Engine::Application& app) {
  Engine::Logger::SetOutput(nullptr);
  Velmo::Gems::GemMaterial::ResetForTesting();
  Engine::GameObject::Create("Main").AddComponent<Velmo::Gems::GPUSpriteManager>();
  auto& bundles =
      Engine::GameObject::Create("AssetBundleManager").AddComponent<Velmo::AssetBundle::AssetBundleManager>();
  auto load = bundles.StartRoutine(Velmo::Gems::AssetBundleManagerForGemsExtensions::LoadAllGemsBundleEnumerator());
  for (int i = 0; i < 20 && load.IsRunning(); ++i) app.Frame(1.0 / 60);
}

inline Engine::Camera& AddMainCamera(Engine::Vector3 position, float orthographicSize) {
  auto& camera = Engine::GameObject::Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.GetTransform().SetLocalPosition(position);
  auto& component = camera.AddComponent<Engine::Camera>();
  component.SetOrthographicSize(orthographicSize);
  return component;
}

}  // namespace Bench
