#pragma once
// UITabletHelpers: the size of an account popup on a tablet.
#include "engine/core/math.h"

namespace Velmo::Connect {

struct UITabletHelpers {
  // With (w, h) the view's size and m the smaller side of the safe area: width min(0.75 w, m,
  // 414); height min(0.9 m, 886) in landscape, else min(0.8 h, m, 886).
  static Engine::Vector2 ComputePopupSizeForTablet(Engine::Rect viewRect);
  // The same with the safe area given (in the view's units).
  static Engine::Vector2 ComputePopupSizeForTablet(Engine::Rect viewRect, Engine::Rect safeArea);
};

}  // namespace Velmo::Connect
