#pragma once
// Shared by the picture tests: small encoded pictures and a scene with the two caches and the
// provider over a fresh persistent data folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/paths.h"
#include "engine/render/texture.h"
#include "foundation/images/disk_cache.h"
#include "foundation/images/image_provider.h"
#include "tests/support/engine_test.h"

namespace Testing {

// A PNG of the given size in one colour.
inline std::vector<uint8_t> PngPicture(int width, int height, Engine::Color32 color) {
  auto texture = Engine::Texture2D::Create(width, height);
  texture->Fill(color);
  return texture->EncodeToPNG();
}

inline std::vector<uint8_t> JpegPicture(int width, int height) {
  auto texture = Engine::Texture2D::Create(width, height, Engine::TextureFormat::RGB24);
  texture->Fill({200, 40, 40, 255});
  return texture->EncodeToJPG(90);
}

class PictureCacheTest : public EngineTest {
 protected:
  PictureCacheTest() {
    Engine::Paths::SetPersistent(dir.Path());
    services = &Engine::GameObject::Create("Services");
    disk = &services->AddComponent<Velmo::Sparvo::DiskCache>();
  }
  ~PictureCacheTest() override {
    if (Velmo::Sparvo::DiskCache* cache = Velmo::Sparvo::DiskCache::Instance()) cache->WaitForWrites();
    Engine::Paths::Reset();
  }

  std::filesystem::path CacheFolder() const { return dir.Path() / "__cache__"; }
  std::filesystem::path CacheFile(const std::string& uri) const {
    return CacheFolder() / Velmo::Sparvo::DiskCache::CacheKeyFor(Velmo::Sparvo::Uri(uri));
  }

  TempDir dir;
  Engine::GameObject* services = nullptr;
  Velmo::Sparvo::DiskCache* disk = nullptr;
};

}  // namespace Testing
