#pragma once
// SpritesToGif: plays a sequence of textures on the raw image of its object, by game time at
// `framesPerSecond`.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"

namespace Velmo::UI {

class SpritesToGif : public Engine::Component {
 public:
  // Editor-set.
  Engine::Ref<Engine::UI::RawImage> image;
  std::vector<std::shared_ptr<Engine::Texture>> frames;
  int framesPerSecond = 20;

  // The frame shown at a game time.
  int FrameIndexAt(double gameTime) const;

  // Shows frames[floor(time x fps) mod count]; nothing without frames.
  void Update() override;
  // The authoring check: an error when the object has no raw image.
  void OnValidate();
};

}  // namespace Velmo::UI
