/*
 * Searches the entries in order; the pointer returned aims into `textures`, so growing that vector
 * can invalidate it.
 */
#include "gems/puppets/gift_puppet_texture_db.h"

#include "engine/core/log.h"

const GiftPuppetTexture* GiftPuppetTextureDB::GetTextureInfo(std::string_view key) const {
  for (const auto& entry : textures)
    if (entry.Name == key) return &entry;
  Engine::Debug::LogError("No gift puppet texture corresponding to key '" + std::string(key) + "' exist", this);
  return nullptr;
}
