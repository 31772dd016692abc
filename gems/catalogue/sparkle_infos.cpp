/*
 * Sizes the frame list, marking each frame empty until its sparkle is written.
 */
#include "gems/catalogue/sparkle_infos.h"

namespace Velmo::Gems {

SparkleInfos::SparkleInfos(int nbFrames) {
  if (nbFrames > 0) Frames.emplace(static_cast<size_t>(nbFrames), Engine::Vector2{NoSparkle, 0});
}

}  // namespace Velmo::Gems
