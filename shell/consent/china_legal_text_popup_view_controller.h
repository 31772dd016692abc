#pragma once
// ChinaLegalTextPopupViewController: one legal text over a blurred capture of the screen; only
// the backdrop's cross closes it. It drops from the top (out-back on tablets, out-sine on
// phones) and leaves the same way. Opened by the consent popup and by the settings screen.
#include <memory>

#include "shell/consent/china_legal_text_popup_view.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::Sparvo {

class ChinaLegalTextPopupViewController : public UI::UIViewController,
                                          public UI::TransitioningDelegate,
                                          public ChinaLegalTextPopupDelegate {
 public:
  enum class InfoType { PRIVACY = 0, USER_AGREEMENTS = 1 };

  static constexpr const char* kPrivacyTitleKey = "sparvocn.privacypolicy.title";
  static constexpr const char* kPrivacyContentKey = "sparvocn.privacypolicy.content";
  static constexpr const char* kTermsTitleKey = "sparvocn.terms.title";
  static constexpr const char* kTermsContentKey = "sparvocn.terms.content";

  // Throws std::invalid_argument for a type outside the two.
  explicit ChinaLegalTextPopupViewController(InfoType infoType);

  ChinaLegalTextPopupView* chinaPrivacyPopupView() const { return view_.Get(); }
  const ChinaLegalTextPopupData& data() const { return data_; }

  void ViewDidLoad() override;
  std::shared_ptr<UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;
  void OnCloseClick() override;

 private:
  void ShowAnimation(Callback completion);
  void HideAnimation(Callback completion);

  Engine::Ref<ChinaLegalTextPopupView> view_;
  ChinaLegalTextPopupData data_;
};

}  // namespace Velmo::Sparvo
