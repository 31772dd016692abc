/*
 * Turns a name into a sprite or texture, through an installed loader if there is one and otherwise
 * by decoding a packaged picture. A missing, unreadable or undecodable picture ends as null in
 * PackagedPicture, and LoadSprite wraps the texture it gets in a sprite of the same name.
 */
#include "ui/theming/theme_assets.h"

#include <stdexcept>

#include "engine/io/io_error.h"
#include "engine/io/resources.h"

namespace Velmo::UI::ThemeAssets {
namespace {

std::shared_ptr<Engine::Texture2D> PackagedPicture(std::string_view name) {
  std::optional<std::vector<uint8_t>> bytes;
  try {
    bytes = Engine::Resources::LoadBytes(name);
  } catch (const std::invalid_argument&) {
    return nullptr;
  } catch (const Engine::IOError&) {
    return nullptr;
  }
  if (!bytes) return nullptr;
  auto texture = Engine::Texture2D::Create(2, 2);
  if (!texture->LoadImage(*bytes)) return nullptr;
  texture->SetName(std::string(name));
  return texture;
}

// A function-local static is built on first use, so a loader can be set even during static
// initialisation elsewhere.
SpriteLoader& Sprites() {
  static SpriteLoader loader;
  return loader;
}

TextureLoader& Textures() {
  static TextureLoader loader;
  return loader;
}

}  // namespace

void SetSpriteLoader(SpriteLoader loader) { Sprites() = std::move(loader); }
void SetTextureLoader(TextureLoader loader) { Textures() = std::move(loader); }

std::shared_ptr<Engine::Sprite> LoadSprite(std::string_view name) {
  if (name.empty()) return nullptr;
  // An installed loader has the last word: if it gives null, the packaged resource is not tried.
  if (Sprites()) return Sprites()(name);
  auto texture = PackagedPicture(name);
  if (!texture) return nullptr;
  auto sprite = Engine::Sprite::FromTexture(texture);
  sprite->SetName(std::string(name));
  return sprite;
}

std::shared_ptr<Engine::Texture> LoadTexture(std::string_view name) {
  if (name.empty()) return nullptr;
  if (Textures()) return Textures()(name);
  return PackagedPicture(name);
}

}  // namespace Velmo::UI::ThemeAssets
