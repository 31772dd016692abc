#pragma once
// The pictures and materials the effect templates draw their particles with: a four-pointed
// glint (stars), a soft dot (sparkles, dust), a soft ring (halos, shocks), each added to what
// lies below or blended over it.
#include <memory>

namespace Engine {
class Material;
class Texture2D;
}

namespace Velmo::VFX::EffectMaterials {

enum class Picture { Glint, Dot, Ring, Smoke };

// Shared materials, made once per process.
std::shared_ptr<Engine::Material> Additive(Picture picture);
std::shared_ptr<Engine::Material> Blended(Picture picture);
// The picture itself, for sprites.
std::shared_ptr<Engine::Texture2D> PictureTexture(Picture picture);

}  // namespace Velmo::VFX::EffectMaterials
