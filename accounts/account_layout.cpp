/*
 * Measures labels and places the popup container for the account screens. FitHeight reads a
 * label's width and changes its height, so the width must be set first; PreferredWidth only
 * measures. PlacePopupContainer picks the tablet or phone arrangement and returns the margins that
 * go with it.
 */
#include "accounts/account_layout.h"

#include <algorithm>
#include <limits>

#include "accounts/ui_tablet_helpers.h"
#include "foundation/device/device_utility.h"
#include "ui/layout/extensions.h"

namespace Velmo::Connect::AccountLayout {

using UI::Extensions;
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

float FitHeight(Engine::UI::Label& label) {
  auto& rect = static_cast<UI::RectFrame&>(label.GetTransform());
  const float height = label.GetPreferredValues(Extensions::Width(rect), kUnbounded).y;
  Extensions::SetHeight(rect, height);
  return height;
}

float PreferredWidth(Engine::UI::Label& label) { return label.GetPreferredValues(kUnbounded, kUnbounded).x; }

Margins PlacePopupContainer(UI::RectFrame& popup, float tabletTop, float tabletBottom) {
  using Utility::DeviceUtility;
  if (DeviceUtility::IsTablet()) {
    const UI::RectFrame* parent = Extensions::ParentRectFrame(popup);
    // With no parent frame the popup size is computed from an empty 0 by 0 view.
    const Engine::Vector2 view = parent ? Extensions::Size(*parent) : Engine::Vector2{0, 0};
    popup.SetAnchorMin({0.5f, 0.5f});
    popup.SetAnchorMax({0.5f, 0.5f});
    popup.SetPivot({0.5f, 0.5f});
    popup.SetAnchoredPosition({0, 0});
    Extensions::SetSize(popup, UITabletHelpers::ComputePopupSizeForTablet({0, 0, view.x, view.y}));
    return {tabletTop, tabletBottom};
  }
  Extensions::SetFullScreen(popup);
  const auto inset = DeviceUtility::SafeAreaInset();
  // An inset of 47 stays 47, while an inset of 0 becomes 10.
  return {std::max(inset.top, 10.0f), std::max(inset.bottom, 10.0f)};
}

}  // namespace Velmo::Connect::AccountLayout
