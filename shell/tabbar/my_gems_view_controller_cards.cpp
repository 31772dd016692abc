// The gem tab's calls into the gem cards.
#include "gem_collection/popups/sparvo_gem_popup_controller.h"
#include "shell/tabbar/my_gems_view_controller.h"

namespace Velmo::Sparvo::MyGemsCards {

std::shared_ptr<UI::UIViewController> GemCard(const Gems::GemInfos& gem, bool isUnlocked) {
  return SparvoGemPopupController::GlyptarGemPopup(gem, isUnlocked, false);
}

std::shared_ptr<UI::UIViewController> SpecialGemCard(const std::string& gemId) {
  return SparvoGemPopupController::SpecialGemPopup(gemId);
}

}  // namespace Velmo::Sparvo::MyGemsCards
