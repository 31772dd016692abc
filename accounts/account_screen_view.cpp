/*
 * Assembles and wires the popup frame used by the account screens' views. BuildPopup makes the
 * container, its background and the close button and stores them in the view, so it must come
 * before WireClose and LayoutPopup, which use those references. It returns the container so that a
 * screen can put its own parts inside.
 */
#include "accounts/account_screen_view.h"

#include "accounts/account_analytics.h"
#include "accounts/account_template_building.h"
#include "foundation/device/device_utility.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Connect {

namespace {
constexpr float kTabletRoundness = 0.08f;
}

Engine::Transform& AccountScreenView::BuildPopup(Engine::GameObject& root, AccountScreenView& view) {
  AccountTemplates::FullRoot(root);
  auto& popup = Components::TemplateBuilding::Stretched(root.GetTransform(), "PopupContainer");
  view.popupContainer = &popup;
  view.popupBackground = &AccountTemplates::Card(popup, "Background", kTabletRoundness, Engine::Color::White());
  const AccountTemplates::Close close = AccountTemplates::MakeClose(popup);
  view.closeButtonContainer = close.container;
  view.closeButton = close.button;
  return popup;
}

// Adds a subscription on every call, so a view should call it once.
void AccountScreenView::WireClose(bool cancelsAccountAction) {
  closeButton->OnClick.Subscribe([this, cancelsAccountAction] {
    // Puts the delete choice and the communication tick back to their defaults before listeners
    // hear of the close.
    if (cancelsAccountAction) AccountAnalytics::LogCancelAccountEvent();
    Utility::DeviceUtility::PlayHapticFeedback(Utility::DeviceUtility::HapticBehavior::Down);
    OnPointerClickCloseEvent.Invoke();
  });
}

AccountLayout::Margins AccountScreenView::LayoutPopup(float tabletTop, float tabletBottom) {
  const AccountLayout::Margins margins = AccountLayout::PlacePopupContainer(*popupContainer, tabletTop, tabletBottom);
  // A phone's popup fills the screen, so its corners are square; a tablet's get the same 0.08 the
  // background was built with.
  popupBackground->SetRoundness(Utility::DeviceUtility::IsTablet() ? kTabletRoundness : 0);
  return margins;
}

}  // namespace Velmo::Connect
