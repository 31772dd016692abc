#pragma once
// A "puppets" bundle written for a test: character templates with a few plain parts, loaded
// through the asset-bundle manager.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/asset_bundle_archive.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/render/image_codec.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "tests/support/engine_test.h"

namespace Testing {

inline std::vector<uint8_t> SolidPng(int size, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
  for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = r, pixels[i + 1] = g, pixels[i + 2] = b, pixels[i + 3] = 255;
  return Engine::Render::EncodePng(size, size, Engine::TextureFormat::RGBA32, pixels.data());
}

class PuppetBundleTest : public EngineTest {
 protected:
  // The packaged data is a folder of the test's own, with the effects' parameter assets.
  PuppetBundleTest() : previousPackaged(Engine::Paths::Packaged()) {
    std::filesystem::create_directories(packaged.Path() / "Resources");
    std::filesystem::copy(std::filesystem::path(previousPackaged) / "Resources" / "VFX", packaged.Path() / "Resources" / "VFX",
                          std::filesystem::copy_options::recursive);
    Engine::Paths::SetPackaged(packaged.Path());
  }
  ~PuppetBundleTest() override { Engine::Paths::SetPackaged(previousPackaged); }

  void AddTemplate(const std::string& name, const Engine::Json::Value& document) {
    const std::string text = document.dump();
    entries.push_back({name + ".json", {text.begin(), text.end()}});
  }
  void AddPicture(const std::string& path, std::vector<uint8_t> png) { entries.push_back({path, std::move(png)}); }
  // Writes the bundle and loads it (one frame).
  void LoadBundle() {
    Engine::AssetBundleArchive::Write(Velmo::AssetBundle::AssetBundleManager::PathFor("puppets"), entries);
    manager.StartRoutine(manager.LoadAsyncAssetBundle("puppets"));
    Frame();
  }

  std::string previousPackaged;
  TempDir packaged;
  std::vector<Engine::AssetBundleArchive::Entry> entries;
  Velmo::AssetBundle::AssetBundleManager& manager =
      Engine::GameObject::Create("AssetBundleManager").AddComponent<Velmo::AssetBundle::AssetBundleManager>();
};

}  // namespace Testing
