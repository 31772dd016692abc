#pragma once
// The pictures the catalogue hands out: sprites of the gem bundles ("gems": shadows named
// <gem id>_shadow; "embosses": emboss sprites), the packaged sparkle sprite, and the gems'
// texture arrays and materials, shared by reference count. Sprites are cached by name once
// found; a name that is not found (bundle not loaded yet, or no such asset) is not remembered,
// so a later call may find it. Main thread only.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/loaded_asset.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/texture_array.h"
#include "gems/catalogue/pack.h"

namespace Engine {
class AssetBundle;
}

namespace Velmo::Gems {

class GemSpriteCache {
 public:
  explicit GemSpriteCache(size_t capacity = 0) { sprites_.reserve(capacity); }
  // The sprite of that asset name in the bundle, decoded once; null when there is none.
  std::shared_ptr<Engine::Sprite> Get(GemBundle bundle, const std::string& assetName);

 private:
  std::unordered_map<std::string, std::shared_ptr<Engine::Sprite>> sprites_;
};

// A sprite decoded from a PNG or JPEG asset of a gem bundle; null when the bundle is not loaded
// or holds no such asset, or the bytes are no picture. One pixel is one unit.
std::shared_ptr<Engine::Sprite> LoadGemBundleSprite(GemBundle bundle, const std::string& assetName);

// A gem's texture array as an asset of the "gems" bundle (the entry "<gem id>.texarray" in
// the Texture2DArray file format). Unloading it lets go of the array.
class GemTextureArrayAsset final : public Engine::LoadedAsset {
 public:
  GemTextureArrayAsset(std::string name, std::shared_ptr<Engine::Texture2DArray> texture)
      : LoadedAsset(std::move(name)), texture_(std::move(texture)) {}
  const std::shared_ptr<Engine::Texture2DArray>& Texture() const { return texture_; }
  // Bytes that are no texture array fail the load (the bundle logs it).
  static std::shared_ptr<GemTextureArrayAsset> LoadFromBundle(Engine::AssetBundle& bundle, const std::string& path,
                                                              std::vector<uint8_t> bytes);

 protected:
  void ReleasePayload() override { texture_.reset(); }

 private:
  std::shared_ptr<Engine::Texture2DArray> texture_;
};

// The gems' texture arrays (one per gem id, from the "gems" bundle) and their materials, shared
// by reference count. A texture array stays loaded while a material or a gem view uses it and
// is unloaded by its last release; one shared material serves every user of a gem kind.
// Every get is paired with one release. Main thread only.
class GemMaterial {
 public:
  static constexpr size_t MAX_MATERIAL_HINT = 100;

  // Adds one user; loads the texture array on the first. Null (and no count) when the bundle is
  // not loaded or lacks it.
  static std::shared_ptr<Engine::Texture2DArray> GetTexture(const std::string& gemId);
  // Takes one user away and unloads the array at none; an id without users logs
  // "Programming error: GemMaterial.ReleaseTexture gemID not found:" and the id.
  static void ReleaseTexture(const std::string& gemId);

  // A new material of the gem shader whose "_DataTex" is the gem's texture array (one more user
  // of it). Null, counting nothing, when there is no texture array (logged).
  static std::shared_ptr<Engine::Material> CreateUnique(const std::string& gemId);
  // Destroys the material (it lets go of its texture array and draws nothing from then on),
  // releases the texture array and counts one material less. A material released before is
  // logged as a programming error and changes nothing; a null material does nothing.
  static void ReleaseUnique(const std::string& gemId, const std::shared_ptr<Engine::Material>& material);

  // The gem kind's shared material, made by CreateUnique for its first user.
  static std::shared_ptr<Engine::Material> GetShared(const std::string& gemId);
  // Takes one user away; the last one destroys the material (ReleaseUnique). An id without users
  // logs "Programming error: GemMaterial.ReleaseShared gemID not found:" and the id.
  static void ReleaseShared(const std::string& gemId);

  // Users of a gem's texture array and of its shared material; materials alive.
  static int RefCount(const std::string& gemId);
  static int SharedRefCount(const std::string& gemId);
  static int UniqueInstanceCount() { return _uniqueInstanceCount; }
  // Forgets every texture array and material (tests).
  static void ResetForTesting();

 private:
  struct TextureCount {
    std::shared_ptr<Engine::Texture2DArray> Texture;
    int RefCount = 0;
    std::shared_ptr<GemTextureArrayAsset> asset;
  };
  struct MaterialCount {
    std::shared_ptr<Engine::Material> Material;
    int RefCount = 0;
  };
  static std::unordered_map<std::string, TextureCount>& SharedTextures();
  static std::unordered_map<std::string, MaterialCount>& SharedMaterials();
  static inline int _uniqueInstanceCount = 0;
};

}  // namespace Velmo::Gems
