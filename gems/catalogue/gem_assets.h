#pragma once
// The pictures the catalogue hands out: sprites of the gem bundles ("gems": shadows named
// <gem id>_shadow; "embosses": emboss sprites), the packaged sparkle sprite, and the gem
// pictures shared by reference count. Sprites are cached by name once found; a name that is
// not found (bundle not loaded yet, or no such asset) is not remembered, so a later call may
// find it. Main thread only.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "gems/catalogue/pack.h"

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

// The gem pictures of the "gems" bundle (one per gem id), shared by reference count: a picture
// stays loaded while someone holds it and is let go by the last release.
class GemMaterial {
 public:
  static constexpr size_t MAX_MATERIAL_HINT = 100;

  // Adds one user; loads the picture on the first. Null (and no count) when it cannot be found.
  static std::shared_ptr<Engine::Texture2D> GetTexture(const std::string& gemId);
  // Takes one user away; an id without users logs
  // "Programming error: GemMaterial.ReleaseTexture gemID not found:" and the id.
  static void ReleaseTexture(const std::string& gemId);
  static int RefCount(const std::string& gemId);
  // Forgets every picture (tests).
  static void ResetForTesting();

 private:
  struct TextureCount {
    std::shared_ptr<Engine::Texture2D> Texture;
    int RefCount = 0;
  };
  static std::unordered_map<std::string, TextureCount>& Textures();
};

}  // namespace Velmo::Gems
