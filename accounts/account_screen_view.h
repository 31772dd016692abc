#pragma once
// AccountScreenView: what the full account screens' views share: the popup container (the whole
// screen on a phone; a rounded card of the tablet popup size on a tablet) with its background,
// the close cross and its event.
#include "accounts/account_layout.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/oblong.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Connect {

class AccountScreenView : public UI::UIView {
 public:
  Engine::Ref<UI::RectFrame> popupContainer;
  Engine::Ref<UI::Oblong> popupBackground;
  Engine::Ref<UI::RectFrame> closeButtonContainer;
  Engine::Ref<UI::BetterButton> closeButton;

  Engine::Event<> OnPointerClickCloseEvent;

  // The view's root fills its parent; the popup container, its background and the close cross
  // are made in it.
  static Engine::Transform& BuildPopup(Engine::GameObject& root, AccountScreenView& view);

 protected:
  // The close cross plays the haptic Down, then raises OnPointerClickCloseEvent; with
  // `cancelsAccountAction` the analytics context's cancel hook runs first.
  void WireClose(bool cancelsAccountAction);
  // Sizes the popup for the device (AccountLayout::PlacePopupContainer) and rounds it on tablets.
  AccountLayout::Margins LayoutPopup(float tabletTop, float tabletBottom);
};

}  // namespace Velmo::Connect
