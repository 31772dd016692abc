/*
 * Resolves sorting layers given by id or name into the stored layer, and paints the fallback
 * particle picture once for all renderers to share.
 */
#include "engine/particles/particle_system_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sorting_layers.h"
#include "engine/render/texture.h"

namespace Engine {

void ParticleSystemRenderer::SetSortingLayerID(int id) {
  sortingLayer_ = SortingLayers::IdOrDefault(id, "ParticleSystemRenderer");
}

const std::string& ParticleSystemRenderer::SortingLayerName() const { return SortingLayers::IndexToName(sortingLayer_); }

void ParticleSystemRenderer::SetSortingLayerName(std::string_view name) {
  sortingLayer_ = SortingLayers::IdOrDefault(name, "ParticleSystemRenderer");
}

std::shared_ptr<Texture2D> ParticleSystemRenderer::DefaultParticleTexture() {
  static const std::shared_ptr<Texture2D> texture = [] {
    constexpr int kSize = 32;
    auto t = Texture2D::Create(kSize, kSize);
    t->SetName("Default-Particle");
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Measures from pixel centres, so dx runs evenly from -0.96875 at x = 0 to 0.96875 at x =
        // 31.
        const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
        // The cap gives corner pixels alpha 0 and keeps the base of pow from going negative.
        const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
        const float a = std::pow(1 - d, 1.6f);
        t->SetPixel(x, y, Color{1, 1, 1, a});
      }
    t->Apply();
    return t;
  }();
  return texture;
}

}  // namespace Engine
