/*
 * Decodes gem pictures from the asset bundles and counts the users of texture arrays and
 * materials. Sprites go from bundle bytes through a texture into a cache keyed by name. Materials
 * have two layers of counting: the users of a shared material are counted in one map, while each
 * material, shared or unique, counts as one user of its texture array in the other. Releases run
 * the same path backwards, so the last shared release frees the material, which may in turn unload
 * the array.
 */
#include "gems/catalogue/gem_assets.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/asset_bundle.h"
#include "gems/catalogue/gem_bundles.h"
#include "gems/catalogue/gem_shader.h"

namespace Velmo::Gems {

namespace {

// The texture starts at 1 by 1 only to have an object for LoadImage to fill from the encoded
// bytes. A missing asset, empty bytes and undecodable bytes all end in null.
std::shared_ptr<Engine::Texture2D> LoadTexture(GemBundle bundle, const std::string& assetName) {
  auto bytes = AssetBundleManagerForGemsExtensions::LoadAssetBundleAsset<Engine::BytesAsset>(bundle, assetName);
  if (!bytes || bytes->Bytes().empty()) return nullptr;
  auto texture = Engine::Texture2D::Create(1, 1);
  if (!texture->LoadImage(bytes->Bytes())) return nullptr;
  texture->SetName(assetName);
  return texture;
}

// Out of the bundle's cache too, so that the pixels go with the last user.
void UnloadFromGemsBundle(const std::shared_ptr<GemTextureArrayAsset>& asset) {
  if (!asset) return;
  if (auto* manager = AssetBundle::AssetBundleManager::Instance()) {
    auto it = manager->bundles.find(std::string(GemBundleName(GemBundle::gems)));
    if (it != manager->bundles.end() && it->second) {
      it->second->UnloadAsset(asset);
      return;
    }
  }
  // Reached when there is no manager or the bundle is not in its list; the asset is then unloaded
  // directly, as there is no bundle cache to clear.
  asset->Unload();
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
  // The key is the asset name alone, without the bundle, so one cache has to serve a single
  // bundle; GemDB keeps to this with separate caches.
  if (auto it = sprites_.find(assetName); it != sprites_.end()) return it->second;
  auto sprite = LoadGemBundleSprite(bundle, assetName);
  if (sprite) sprites_.emplace(assetName, sprite);
  return sprite;
}

std::shared_ptr<GemTextureArrayAsset> GemTextureArrayAsset::LoadFromBundle(Engine::AssetBundle&, const std::string& path,
                                                                           std::vector<uint8_t> bytes) {
  auto texture = Engine::Texture2DArray::Decode(bytes);
  if (!texture) throw std::runtime_error("not a texture array");
  // The stem drops folders and extension, so "gems/ruby.texarray" becomes "ruby". The array and
  // its atlas both carry that name.
  const std::string name = std::filesystem::path(path).stem().string();
  texture->SetName(name);
  texture->Atlas()->SetName(name);
  return std::make_shared<GemTextureArrayAsset>(name, std::move(texture));
}

std::unordered_map<std::string, GemMaterial::TextureCount>& GemMaterial::SharedTextures() {
  // The constant presizes the buckets and is no limit: further entries make the map grow.
  static std::unordered_map<std::string, TextureCount> textures(MAX_MATERIAL_HINT);
  return textures;
}

std::unordered_map<std::string, GemMaterial::MaterialCount>& GemMaterial::SharedMaterials() {
  static std::unordered_map<std::string, MaterialCount> materials(MAX_MATERIAL_HINT);
  return materials;
}

std::shared_ptr<Engine::Texture2DArray> GemMaterial::GetTexture(const std::string& gemId) {
  auto& textures = SharedTextures();
  if (auto it = textures.find(gemId); it != textures.end()) {
    it->second.RefCount++;
    return it->second.Texture;
  }
  auto asset = AssetBundleManagerForGemsExtensions::LoadAssetBundleAsset<GemTextureArrayAsset>(GemBundle::gems, gemId);
  if (!asset || !asset->Texture()) return nullptr;
  // The asset is stored beside its texture because ReleaseTexture needs it to unload through the
  // bundle. A failed load returned earlier, so it leaves no entry and calls for no release.
  textures.emplace(gemId, TextureCount{asset->Texture(), 1, asset});
  return asset->Texture();
}

void GemMaterial::ReleaseTexture(const std::string& gemId) {
  auto& textures = SharedTextures();
  auto it = textures.find(gemId);
  if (it == textures.end()) {
    Engine::Debug::LogError("Programming error: GemMaterial.ReleaseTexture gemID not found:" + gemId);
    return;
  }
  // With two users the first release goes from 2 to 1 and stops here; the second reaches 0 and
  // unloads.
  if (--it->second.RefCount > 0) return;
  // The asset is moved out first, since erase destroys the entry that holds it.
  const std::shared_ptr<GemTextureArrayAsset> asset = std::move(it->second.asset);
  textures.erase(it);
  UnloadFromGemsBundle(asset);
}

std::shared_ptr<Engine::Material> GemMaterial::CreateUnique(const std::string& gemId) {
  // The shader has to be registered before Create asks for it by name below.
  RegisterGemShaders();
  auto texture = GetTexture(gemId);
  if (!texture) {
    Engine::Debug::LogError("[GemDB] No texture array for the gem '" + gemId + "'.");
    return nullptr;
  }
  auto material = Engine::Material::Create(GemShader::ShaderName);
  material->SetName(gemId);
  material->SetTexture(GemShader::TextureProperty, std::move(texture));
  _uniqueInstanceCount++;
  return material;
}

void GemMaterial::ReleaseUnique(const std::string& gemId, const std::shared_ptr<Engine::Material>& material) {
  if (!material) return;
  // The texture slot doubles as the mark of a live material. Without this check a second release
  // would take away a count that belongs to another user of the same array.
  if (!material->GetTexture(GemShader::TextureProperty)) {
    Engine::Debug::LogError("Programming error: GemMaterial.ReleaseUnique material already released:" + gemId);
    return;
  }
  // Cleared before ReleaseTexture, so the material no longer holds the array when its last count
  // goes.
  material->SetTexture(GemShader::TextureProperty, nullptr);
  ReleaseTexture(gemId);
  _uniqueInstanceCount--;
}

// Three calls for one gem give a SharedRefCount of 3 but add only 1 to RefCount, because
// CreateUnique runs for the first call alone.
std::shared_ptr<Engine::Material> GemMaterial::GetShared(const std::string& gemId) {
  auto& materials = SharedMaterials();
  if (auto it = materials.find(gemId); it != materials.end()) {
    it->second.RefCount++;
    return it->second.Material;
  }
  auto material = CreateUnique(gemId);
  if (material) materials.emplace(gemId, MaterialCount{material, 1});
  return material;
}

void GemMaterial::ReleaseShared(const std::string& gemId) {
  auto& materials = SharedMaterials();
  auto it = materials.find(gemId);
  if (it == materials.end()) {
    Engine::Debug::LogError("Programming error: GemMaterial.ReleaseShared gemID not found:" + gemId);
    return;
  }
  if (--it->second.RefCount > 0) return;
  const std::shared_ptr<Engine::Material> material = std::move(it->second.Material);
  materials.erase(it);
  ReleaseUnique(gemId, material);
}

int GemMaterial::RefCount(const std::string& gemId) {
  auto it = SharedTextures().find(gemId);
  return it == SharedTextures().end() ? 0 : it->second.RefCount;
}

int GemMaterial::SharedRefCount(const std::string& gemId) {
  auto it = SharedMaterials().find(gemId);
  return it == SharedMaterials().end() ? 0 : it->second.RefCount;
}

// Clears the counts without going through the releases, so materials still held must not be
// released afterwards: that would log an error and take the instance count below zero.
void GemMaterial::ResetForTesting() {
  SharedMaterials().clear();
  SharedTextures().clear();
  _uniqueInstanceCount = 0;
}

}  // namespace Velmo::Gems
