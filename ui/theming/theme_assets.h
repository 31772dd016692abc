#pragma once
// How theme banks turn the names of sprites and textures into objects. By default a name is a
// packaged resource holding a PNG or JPEG file ("Themes/Sprites/badge_dark.png"), made into a
// texture and a sprite of the whole texture; the module that owns the game's sprites may
// install its own loaders. A name that gives nothing leaves the override empty, so lookups give
// the caller's default.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace Velmo::UI::ThemeAssets {

using SpriteLoader = std::function<std::shared_ptr<Engine::Sprite>(std::string_view name)>;
using TextureLoader = std::function<std::shared_ptr<Engine::Texture>(std::string_view name)>;

// Null restores the default loader.
void SetSpriteLoader(SpriteLoader loader);
void SetTextureLoader(TextureLoader loader);

std::shared_ptr<Engine::Sprite> LoadSprite(std::string_view name);
std::shared_ptr<Engine::Texture> LoadTexture(std::string_view name);

}  // namespace Velmo::UI::ThemeAssets
