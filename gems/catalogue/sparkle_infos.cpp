#include "gems/catalogue/sparkle_infos.h"

namespace Velmo::Gems {

SparkleInfos::SparkleInfos(int nbFrames) {
  if (nbFrames > 0) Frames.emplace(static_cast<size_t>(nbFrames), Engine::Vector2{NoSparkle, 0});
}

bool SparkleInfos::IsSparkleOnFrame(float frame, Engine::Vector2& pos) const {
  pos = {0, 0};
  if (frame < 0 || !Frames) return false;
  const float f = frame + sparkleFrameDelta;
  const auto i = static_cast<size_t>(f);
  if (i < Frames->size() && f - static_cast<float>(i) < 0.5f) {
    pos = (*Frames)[i];
    return pos.x != NoSparkle;
  }
  return false;
}

}  // namespace Velmo::Gems
