#pragma once
// OblongSpriteCache: rendered oblongs by their inputs (pixel size, shader and material values),
// each drawn through Engine::Blit. While any image shows a rendered oblong, every oblong with
// the same inputs shares its sprite and texture instead of rendering again; the cache itself
// holds them weakly, so a render goes when its last image lets go.
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/core/application.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"

namespace Velmo::UI {

class OblongSpriteCache final : public Engine::Service {
 public:
  static OblongSpriteCache& Current();

  // A sprite over the whole of a width x height texture (pivot in the centre) showing the
  // material's oblong, and its texture, both named after the size and the colours. Null, with
  // an error logged, when the material's shader cannot fill a target.
  std::shared_ptr<Engine::Sprite> Get(int width, int height, const Engine::Material& material);

  // How many textures were rasterised so far.
  int RenderCount() const { return renders_; }
  // Renders still shown somewhere.
  size_t LiveCount() const;

 private:
  struct Key {
    const Engine::Shader* shader;
    int width, height;
    Engine::Vector4 dim;
    Engine::Color bottom, top;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  void DropExpired();

  std::unordered_map<Key, std::weak_ptr<Engine::Sprite>, KeyHash> sprites_;
  size_t sweepAt_ = 64;
  int renders_ = 0;
};

}  // namespace Velmo::UI
