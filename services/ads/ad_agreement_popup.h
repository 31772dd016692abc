#pragma once
// AdAgreementPopup: the card that asks the player to accept the ads' use of device information,
// with a button to the privacy policy (the main configuration's policyURL, opened in the
// system browser) and an accept button. The card's width is min(popup maximum width, min(W, H)
// x popup relative width) and its height that width x the popup width-to-height ratio, all
// read from the main configuration for this view's type (W, H: the view's size); it hangs at
// the top, below the safe area's top inset. Its presenter animates it and calls
// OnOpenCompleted and OnCloseCompleted. Made from the template "AdAgreementPopup". Main thread.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "ui/controllers/ui_view.h"
#include "ui_components/controls/text_view.h"
#include "ui_components/controls/velmo_button_t.h"

namespace Velmo::Sparvo {

class AdAgreementPopup : public UI::UIView, public Components::VelmoButtonT::IVelmoButtonTEvents {
 public:
  // The popup made from its template under the parent, its texts and buttons set up.
  static AdAgreementPopup& Create(Engine::Transform& parent);

  Engine::Ref<UI::RectFrame> popupContainer;
  Engine::Ref<Components::TextView> _title;
  Engine::Ref<Components::TextView> _text;
  Engine::Ref<Components::VelmoButtonT> _btnPolicy;
  Engine::Ref<Components::VelmoButtonT> _btnAccept;

  Engine::Event<> OnAccepted;
  Engine::Event<> OnAnimationComplete;

  void SetLayout() override;
  void OnButtonClick(Components::VelmoButtonT& button) override;
  void OnOpenCompleted() { OnAnimationComplete.Invoke(); }
  void OnCloseCompleted() { OnAnimationComplete.Invoke(); }
};

}  // namespace Velmo::Sparvo
