#pragma once
// The scene the gem and board benchmarks start from: logging off, the GPU sprite manager on
// "Main", the gem bundles loaded, and an orthographic main camera.
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/text/world_texts.h"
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

// FNV-1a over the vertices and indices the mesh renderers and world texts write through the
// main camera: equal hashes mean a change left the frame's drawing as it was, bit for bit.
inline uint64_t DrawListHash() {
  uint64_t hash = 14695981039346656037ull;
  auto add = [&](const void* data, size_t bytes) {
    for (const auto* p = static_cast<const unsigned char*>(data); bytes--; ++p) hash = (hash ^ *p) * 1099511628211ull;
  };
  auto addList = [&](const Engine::Render::DrawList& list) {
    add(list.Vertices().data(), list.Vertices().size_bytes());
    add(list.Indices().data(), list.Indices().size_bytes());
  };
  const Engine::Camera& camera = *Engine::Camera::Main();
  Engine::Render::DrawList list;
  Engine::MeshRenderer::DrawAllThrough(camera, list);
  addList(list);
  if (auto* texts = Engine::Application::Current().FindService<Engine::WorldTexts>()) {
    texts->DrawAll(camera.WorldToScreenMatrix(), camera.PixelWidth(), camera.PixelHeight(), list);
    addList(list);
  }
  return hash;
}

}  // namespace Bench
