/*
 * Sizes popup containers from the main configuration, with values looked up by the view's type.
 * LayOutPopupContainer is told by its caller whether the device is a tablet, while the view's
 * SetLayout asks the device itself; both take the card's size from TabletPopupSize.
 */
#include "shell/popups/popup_container_on_phone_view.h"

#include <algorithm>

#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "ui/layout/extensions.h"

namespace Velmo::Sparvo {

// Using the shorter side gives the same card in both orientations. For example, with a maximum of
// 500, a relative width of 0.8 and a ratio of 1.5, a 768 x 1024 view gives min(500, 614.4) = 500
// wide and 750 high.
Engine::Vector2 TabletPopupSize(const std::type_info& viewType, Engine::Vector2 viewSize) {
  const auto& config = Facade::mainConfig();
  const float width = std::min(config.popupMaxWidth(viewType), std::min(viewSize.x, viewSize.y) * config.popupRelativeWidth(viewType));
  return {width, width * config.popupWidthHeightRatio(viewType)};
}

std::pair<float, float> LayOutPopupContainer(UI::RectFrame& container, const std::type_info& viewType,
                                             Engine::Vector2 viewSize, bool tablet) {
  if (!tablet) {
    UI::Extensions::SetFullScreen(container);
    return Facade::mainConfig().GetMargins(viewType);
  }
  container.SetAnchorMin({0.5f, 0.5f});
  container.SetAnchorMax({0.5f, 0.5f});
  container.SetAnchoredPosition({0, 0});
  UI::Extensions::SetSize(container, TabletPopupSize(viewType, viewSize));
  return {0, 0};
}

void PopupContainerOnPhoneView::SetLayout() {
  UI::UIView::SetLayout();
  UI::RectFrame* container = ContainerRectFrame();
  if (!container) return;
  using Device = Velmo::Utility::DeviceUtility::Device;
  switch (Velmo::Utility::DeviceUtility::DeviceType()) {
    case Device::PHONE:
      container->SetAnchorMin({0, 0});
      container->SetAnchorMax({1, 1});
      container->SetOffsetMin({0, 0});
      container->SetOffsetMax({0, 0});
      break;
    case Device::PAD:
      // Only the size changes here; anchors and position stay as they were. typeid(*this) is the
      // dynamic type, so a derived view gets its own configuration values.
      UI::Extensions::SetSize(*container, TabletPopupSize(typeid(*this), UI::Extensions::Size(RectFrame())));
      break;
  }
}

}  // namespace Velmo::Sparvo
