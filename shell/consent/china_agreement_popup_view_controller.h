#pragma once
// ChinaAgreementPopupViewController: the first-run consent over an opaque backdrop of
// "#F0EBEB" that taps do not dismiss. It rises from the bottom (0.4 s, out-back) and leaves
// downwards (0.3 s, in-back).
//
// Agreeing stores the agreement ("USER_AGREEMENTS" 1), lets the own event backend send the
// device id, starts the SDKs that waited for it (through the start-up component on "Main",
// when there is one: otherwise they start at the next launch), enables the sensors and closes
// the popup at once. A first refusal swaps in the second texts and bumps the card; a second
// one closes the popup at once, the agreements still refused. Its two links open the legal
// texts over it.
#include <memory>

#include "shell/consent/china_agreement_popup_view.h"
#include "shell/consent/china_agreement_popup_view_data.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::Sparvo {

class ChinaAgreementPopupViewController : public UI::UIViewController,
                                          public UI::TransitioningDelegate,
                                          public ChinaAgreementPopupViewDelegate {
 public:
  static constexpr float kShowDuration = 0.4f;
  static constexpr float kHideDuration = 0.3f;
  static constexpr const char* kBackdropColor = "#F0EBEB";

  ChinaAgreementPopupViewController();

  ChinaAgreementPopupView* chinaAgreementPopupView() const { return view_.Get(); }
  bool hasDisagree() const { return hasDisagree_; }

  float ShowAnimationDuration() override { return kShowDuration; }
  float HideAnimationDuration() override { return kHideDuration; }
  void ViewDidLoad() override;
  void ViewDidAppear() override;
  std::shared_ptr<UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;

  void OnAgree() override;
  void OnDisagree() override;
  void OnClickCgv() override;
  void OnClickPrivacyPolicy() override;

 private:
  void ShowPopup(Callback completion);
  void HidePopup(Callback completion);

  Engine::Ref<ChinaAgreementPopupView> view_;
  bool hasDisagree_ = false;
  ChinaAgreementPopupViewData firstPopupData;
  ChinaAgreementPopupViewData secondPopupData;
};

}  // namespace Velmo::Sparvo
