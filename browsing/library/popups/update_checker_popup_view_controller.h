#pragma once
// UpdateCheckerPopupViewController: the new-version card over a blurred capture; the blur does
// nothing, the pink cross dismisses it. Its button dismisses it at once and opens the store
// address given by the caller, only when it is a secure web address or a store page
// ("https://…", "market://…"); any other address is refused and logged.
#include <memory>
#include <string>

#include "browsing/library/popups/update_checker_popup_view.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::Sparvo {

class UpdateCheckerPopupViewController : public UI::UIViewController, public UI::TransitioningDelegate {
 public:
  static constexpr const char* CrossColor = "#D688AD";

  explicit UpdateCheckerPopupViewController(std::string downloadUrl);

  // A secure web address or a store page, with something after the scheme.
  static bool IsOpenableDownloadUrl(const std::string& url);

  void ViewDidLoad() override;
  std::shared_ptr<Velmo::UI::PresentationController> PresentationController(
      const std::shared_ptr<UI::UIViewController>& presented,
      const std::shared_ptr<UI::UIViewController>& presenting) override;
  void OpenDownloadLink();

  UpdateCheckerPopupView* View() const { return updateCheckerPopupView.Get(); }

 private:
  Engine::Ref<UpdateCheckerPopupView> updateCheckerPopupView;
  std::string downloadUrl;
};

}  // namespace Velmo::Sparvo
