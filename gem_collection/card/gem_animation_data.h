#pragma once
// GemAnimationData: a snapshot of a gem on screen (its id, world position, size and turn about
// the screen axis), the start or the end of a gem's flight between two screens.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "gems/views/gem.h"

namespace Velmo::Glyptar {

struct GemAnimationData {
  GemAnimationData() = default;
  // The gem's id, world position, size and z rotation (normalised to 0 up to 360).
  explicit GemAnimationData(Gems::Gem& gem);

  // Copies the aspect (turn offset and frame) of the gem the snapshot was taken from.
  void CopyAspectTo(Gems::Gem& other) const;

  std::string GemId;
  Engine::Vector3 TargetPosition;
  Engine::Vector2 TargetSize;
  float TargetRotation = 0;
  Engine::Ref<Gems::Gem> gem;
};

}  // namespace Velmo::Glyptar
