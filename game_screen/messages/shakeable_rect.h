#pragma once
// ShakeableRect: the shaking of the palette's magic-gem button: five shakes with a sound, two
// seconds apart, then a gentle silent shake every 3.5 s until StopShaking (or until the
// button's object is disabled).
#include "engine/core/component.h"

namespace Velmo::Sparvo {

class ShakeableRect : public Engine::Component {
 public:
  // The id of every shake sequence.
  static constexpr const char* kShakeId = "magic-gem-shake";

  void Shake();
  void StopShaking();

 private:
  void ShakeSlowly();
};

}  // namespace Velmo::Sparvo
