#include "gem_collection/card/gem_animation_data.h"

#include <cmath>

namespace Velmo::Glyptar {

GemAnimationData::GemAnimationData(Gems::Gem& source)
    : GemId(source.ID()),
      TargetPosition(source.GetTransform().Position()),
      TargetSize(source.Size()),
      gem(&source) {
  const float z = std::fmod(source.GetTransform().EulerAngles().z, 360.0f);
  TargetRotation = z < 0 ? z + 360 : z;
}

void GemAnimationData::CopyAspectTo(Gems::Gem& target) const {
  if (gem) target.CopyAspectFrom(*gem);
}

}  // namespace Velmo::Glyptar
