#include "gems/catalogue/gem_assets.h"

#include "engine/core/log.h"
#include "engine/io/asset_bundle.h"
#include "gems/catalogue/gem_bundles.h"

namespace Velmo::Gems {

namespace {

std::shared_ptr<Engine::Texture2D> LoadTexture(GemBundle bundle, const std::string& assetName) {
  auto bytes = AssetBundleManagerForGemsExtensions::LoadAssetBundleAsset<Engine::BytesAsset>(bundle, assetName);
  if (!bytes || bytes->Bytes().empty()) return nullptr;
  auto texture = Engine::Texture2D::Create(1, 1);
  if (!texture->LoadImage(bytes->Bytes())) return nullptr;
  texture->SetName(assetName);
  return texture;
}

}  // namespace

std::shared_ptr<Engine::Sprite> LoadGemBundleSprite(GemBundle bundle, const std::string& assetName) {
  auto texture = LoadTexture(bundle, assetName);
  if (!texture) return nullptr;
  auto sprite = Engine::Sprite::FromTexture(texture, 1.0f);
  sprite->SetName(assetName);
  return sprite;
}

std::shared_ptr<Engine::Sprite> GemSpriteCache::Get(GemBundle bundle, const std::string& assetName) {
  if (auto it = sprites_.find(assetName); it != sprites_.end()) return it->second;
  auto sprite = LoadGemBundleSprite(bundle, assetName);
  if (sprite) sprites_.emplace(assetName, sprite);
  return sprite;
}

std::unordered_map<std::string, GemMaterial::TextureCount>& GemMaterial::Textures() {
  static std::unordered_map<std::string, TextureCount> textures(MAX_MATERIAL_HINT);
  return textures;
}

std::shared_ptr<Engine::Texture2D> GemMaterial::GetTexture(const std::string& gemId) {
  auto& textures = Textures();
  if (auto it = textures.find(gemId); it != textures.end()) {
    it->second.RefCount++;
    return it->second.Texture;
  }
  auto texture = LoadTexture(GemBundle::gems, gemId);
  if (!texture) return nullptr;
  textures.emplace(gemId, TextureCount{texture, 1});
  return texture;
}

void GemMaterial::ReleaseTexture(const std::string& gemId) {
  auto& textures = Textures();
  auto it = textures.find(gemId);
  if (it == textures.end()) {
    Engine::Debug::LogError("Programming error: GemMaterial.ReleaseTexture gemID not found:" + gemId);
    return;
  }
  if (--it->second.RefCount <= 0) textures.erase(it);
}

int GemMaterial::RefCount(const std::string& gemId) {
  auto it = Textures().find(gemId);
  return it == Textures().end() ? 0 : it->second.RefCount;
}

void GemMaterial::ResetForTesting() { Textures().clear(); }

}  // namespace Velmo::Gems
