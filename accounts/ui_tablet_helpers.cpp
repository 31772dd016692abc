/*
 * Works out a tablet popup's size by capping shares of the view with the safe area's smaller side
 * and fixed maximums.
 */
#include "accounts/ui_tablet_helpers.h"

#include <algorithm>

#include "foundation/device/device_utility.h"

namespace Velmo::Connect {

Engine::Vector2 UITabletHelpers::ComputePopupSizeForTablet(Engine::Rect viewRect) {
  return ComputePopupSizeForTablet(viewRect, Utility::DeviceUtility::SafeAreaRect());
}

Engine::Vector2 UITabletHelpers::ComputePopupSizeForTablet(Engine::Rect viewRect, Engine::Rect safeArea) {
  const float w = viewRect.width, h = viewRect.height;
  const float m = std::min(safeArea.width, safeArea.height);
  const float width = std::min({0.75f * w, m, 414.0f});
  // A square view takes the portrait branch. A 1024 by 768 view with m = 748 gives width 414 and
  // height 0.9 * 748 = 673.2.
  const float height = h < w ? std::min(0.9f * m, 886.0f) : std::min({0.8f * h, m, 886.0f});
  return {width, height};
}

}  // namespace Velmo::Connect
