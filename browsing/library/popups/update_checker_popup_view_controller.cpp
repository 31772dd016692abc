/*
 * Shows a card offering an update and, on a tap of its button, closes the card and opens the
 * address given at construction. ViewDidLoad builds the card and hands it a callback to
 * OpenDownloadLink, which dismisses first and then checks its own copy of the address. Naming
 * itself as transitioning delegate lets the controller supply the blurred presentation.
 */
#include "browsing/library/popups/update_checker_popup_view_controller.h"

#include "engine/core/log.h"
#include "engine/platform/url_opener.h"
#include "foundation/util/color_extensions.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Sparvo {

UpdateCheckerPopupViewController::UpdateCheckerPopupViewController(std::string url) : downloadUrl(std::move(url)) {
  transitioningDelegate = this;
}

bool UpdateCheckerPopupViewController::IsOpenableDownloadUrl(const std::string& url) {
  for (const std::string_view scheme : {"https://", "market://"}) {
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) continue;
    // No blank or control character anywhere, and a host or store path right after the scheme.
    for (const char c : url)
      if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return url[scheme.size()] != '/';
  }
  return false;
}

void UpdateCheckerPopupViewController::ViewDidLoad() {
  MainView().SetBackgroundActive(false);
  auto& view = UI::UIFactory::Create<UpdateCheckerPopupView>(nullptr);
  AddSubView(view);
  updateCheckerPopupView = &view;
  view.SetData([this] { OpenDownloadLink(); });
}

std::shared_ptr<UI::PresentationController> UpdateCheckerPopupViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  auto blur = std::make_shared<UI::BlurPresentationController>(presented, presenting);
  blur->SetBackgroundInteractions(false, true);
  blur->SetCrossColor(Utility::ColorExtensions::ToColor(CrossColor));
  return blur;
}

void UpdateCheckerPopupViewController::OpenDownloadLink() {
  const std::string url = downloadUrl;  // the dismissal may end this controller
  Dismiss(false);
  if (!IsOpenableDownloadUrl(url)) {
    Engine::Debug::LogError("[UpdateCheckerPopupViewController] Refused to open the update address '" + url +
                            "': only https and store addresses are opened");
    return;
  }
  Engine::UrlOpener::Open(url);
}

}  // namespace Velmo::Sparvo
