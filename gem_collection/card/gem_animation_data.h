#pragma once
// GemAnimationData: a snapshot of a gem on screen (its id, world position, size and turn) used as
// the start or the end of a gem's flight between two popups. The gem it was taken from is kept
// weakly, so that a copy can take its aspect (the frame it shows).
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "gems/views/gem.h"

namespace Velmo::Glyptar {

struct GemAnimationData {
  std::string GemId;
  Engine::Vector3 TargetPosition;
  Engine::Vector2 TargetSize;
  // The gem's turn about the screen axis, in degrees from 0 up to 360.
  float TargetRotation = 0;
  Engine::Ref<Gems::Gem> gem;

  // Id, world position, size and z rotation of the gem.
  explicit GemAnimationData(Gems::Gem& gem);
  // Gives `target` the aspect of the stored gem (nothing once that gem is gone).
  void CopyAspectTo(Gems::Gem& target) const;
};

}  // namespace Velmo::Glyptar
