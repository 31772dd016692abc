/*
 * Freezes a gem's placement at construction, yet reads its aspect from the referenced gem only
 * when CopyAspectTo is called.
 */
#include "gem_collection/card/gem_animation_data.h"

#include <cmath>

namespace Velmo::Glyptar {

GemAnimationData::GemAnimationData(Gems::Gem& from)
    : GemId(from.ID()), TargetPosition(from.GetTransform().Position()), TargetSize(from.Size()), gem(&from) {
  // fmod keeps the sign: -450 gives -90, stored as 270.
  const float z = std::fmod(from.GetTransform().EulerAngles().z, 360.0f);
  TargetRotation = z < 0 ? z + 360 : z;
}

void GemAnimationData::CopyAspectTo(Gems::Gem& other) const {
  if (gem) other.CopyAspectFrom(*gem);
}

}  // namespace Velmo::Glyptar
