/*
 * Computes the particle pictures from formulas instead of loading image files, and wraps them in
 * shared materials. Coverage gives the opacity at a point, MakePicture samples it into a white
 * texture, and Make puts that texture into an additive or a blended material. The public functions
 * keep the results in function-local statics, so all callers share them.
 */
#include "gems/vfx/effects/effect_textures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "gems/gpu/gpu_sprite_shaders.h"

namespace Velmo::VFX::EffectMaterials {

namespace {

constexpr int kSize = 64;

// Takes coordinates from -1 to 1 with the centre at 0. The dot falls to about 0.22 halfway out,
// the ring peaks at distance 0.72 and is cut off at 1, and smoke never exceeds 0.6.
float Coverage(Picture picture, float x, float y) {
  const float d = std::sqrt(x * x + y * y);
  switch (picture) {
    case Picture::Glint: {
      // Two thin crossed rays over a small bright core.
      const float rays = std::max(std::exp(-std::abs(x) * 22) * (1 - std::abs(y)), std::exp(-std::abs(y) * 22) * (1 - std::abs(x)));
      const float core = std::exp(-d * d * 40);
      return std::clamp(std::max(rays, core), 0.0f, 1.0f);
    }
    case Picture::Dot:
      return std::pow(std::max(0.0f, 1 - d), 2.2f);
    case Picture::Ring:
      return std::exp(-std::pow((d - 0.72f) * 7, 2)) * (d < 1 ? 1.0f : 0.0f);
    case Picture::Smoke:
      return 0.6f * std::pow(std::max(0.0f, 1 - d), 1.3f);
  }
  return 0;
}

std::shared_ptr<Engine::Texture2D> MakePicture(Picture picture) {
  auto t = Engine::Texture2D::Create(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Samples at pixel centres, so the picture is symmetric: column 0 gives -0.984 and column 63
      // gives 0.984.
      const float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
      t->SetPixel(x, y, Engine::Color{1, 1, 1, Coverage(picture, u, v)});
    }
  t->Apply();
  return t;
}

std::shared_ptr<Engine::Material> Make(Picture picture, bool additive) {
  // Comes first because the additive material below is created from one of these shaders.
  Gems::RegisterGPUSpriteShaders();
  auto material = additive ? Engine::Material::Create(Gems::GPUSpriteShaders::AdditiveParticle)
                           : Engine::Material::Create("Sprites/Default");
  material->SetMainTexture(PictureTexture(picture));
  return material;
}

}  // namespace

std::shared_ptr<Engine::Texture2D> PictureTexture(Picture picture) {
  // The order must match the Picture enum, whose value is the index.
  static const std::array<std::shared_ptr<Engine::Texture2D>, 4> textures = {
      MakePicture(Picture::Glint), MakePicture(Picture::Dot), MakePicture(Picture::Ring), MakePicture(Picture::Smoke)};
  return textures[static_cast<size_t>(picture)];
}

std::shared_ptr<Engine::Material> Additive(Picture picture) {
  static const std::array<std::shared_ptr<Engine::Material>, 4> materials = {
      Make(Picture::Glint, true), Make(Picture::Dot, true), Make(Picture::Ring, true), Make(Picture::Smoke, true)};
  return materials[static_cast<size_t>(picture)];
}

std::shared_ptr<Engine::Material> Blended(Picture picture) {
  static const std::array<std::shared_ptr<Engine::Material>, 4> materials = {
      Make(Picture::Glint, false), Make(Picture::Dot, false), Make(Picture::Ring, false), Make(Picture::Smoke, false)};
  return materials[static_cast<size_t>(picture)];
}

}  // namespace Velmo::VFX::EffectMaterials
