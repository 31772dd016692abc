/*
 * Looks up a finished sprite by everything that shapes its pixels and renders only when no living
 * one is found. Get builds the key from the material, so the caller must have written the
 * material's values first. A miss draws into a new texture, wraps it in a sprite and stores a weak
 * reference, leaving the returned pointer as the only owner. Entries whose sprite has died stay in
 * the map until the same key is rendered again or DropExpired sweeps them.
 */
#include "ui/buttons/oblong_sprite_cache.h"

#include <cstring>
#include <functional>
#include <string_view>

#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"
#include "ui/buttons/oblong_shader.h"

namespace Velmo::UI {

namespace {

// Colours as the engine writes them in texts.
std::string ColorText(Engine::Color c) {
  return Engine::DotNet::Format("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", c.r, c.g, c.b, c.a);
}

}  // namespace

OblongSpriteCache& OblongSpriteCache::Current() { return Engine::Application::Current().GetService<OblongSpriteCache>(); }

size_t OblongSpriteCache::KeyHash::operator()(const Key& key) const {
  // A pointer and 4-byte values, without padding.
  static_assert(sizeof(Key) == sizeof(const Engine::Shader*) + 14 * 4);
  // Hashes the raw bytes, so padding, whose content is unspecified, would give equal keys
  // different hashes. A field added to Key must keep the assertion above true.
  return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(&key), sizeof(Key)));
}

std::shared_ptr<Engine::Sprite> OblongSpriteCache::Get(int width, int height, const Engine::Material& material) {
  Key key{&material.GetShader(), width, height, material.GetVector(OblongShader::kHalfDim),
          material.GetColor(OblongShader::kBottomColor), material.GetColor(OblongShader::kTopColor)};
  // Equal keys must hash alike: -0 and 0 compare equal but differ in bits.
  for (float* f : {&key.dim.x, &key.dim.y, &key.dim.z, &key.dim.w, &key.bottom.r, &key.bottom.g, &key.bottom.b,
                   &key.bottom.a, &key.top.r, &key.top.g, &key.top.b, &key.top.a})
    if (*f == 0) *f = 0;
  // A key can be present while its sprite is gone; lock then gives null and the code goes on to
  // render.
  if (auto it = sprites_.find(key); it != sprites_.end())
    if (auto sprite = it->second.lock()) return sprite;

  auto texture = Engine::Texture2D::Create(width, height, Engine::TextureFormat::RGBA32);
  // A failed draw is not stored, so the next request with these inputs tries again and logs again.
  if (!Engine::Blit(material, *texture)) {
    Engine::Debug::LogError("[Oblong] The shader \"" + material.GetShader().Name() + "\" cannot draw an oblong");
    return nullptr;
  }
  texture->Apply();
  // Colours are rounded to three decimals here, so different renders can share a name; the key
  // alone tells them apart.
  const std::string name = Engine::DotNet::Format("oblong{0}x{1}-{2}to{3}", width, height, ColorText(key.top),
                                                  ColorText(key.bottom));
  texture->SetName(name);
  auto sprite = Engine::Sprite::FromTexture(texture);
  sprite->SetName(name);
  ++renders_;

  if (sprites_.size() >= sweepAt_) DropExpired();
  // Assignment also replaces an expired entry under the same key.
  sprites_[key] = sprite;
  return sprite;
}

size_t OblongSpriteCache::LiveCount() const {
  size_t live = 0;
  for (const auto& [key, sprite] : sprites_) live += sprite.expired() ? 0 : 1;
  return live;
}

void OblongSpriteCache::DropExpired() {
  std::erase_if(sprites_, [](const auto& entry) { return entry.second.expired(); });
  // Sweep again once the map has doubled past what stays alive.
  sweepAt_ = std::max<size_t>(64, sprites_.size() * 2);
}

}  // namespace Velmo::UI
