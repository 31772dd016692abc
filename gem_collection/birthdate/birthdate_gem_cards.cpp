/*
 * Makes the two cards the birth-date picker can open for a gem, both by forwarding to the shared
 * gem popup controller, so the picker itself never has to name that controller.
 */
#include "gem_collection/birthdate/birthdate_gem_cards.h"

#include "gem_collection/popups/sparvo_gem_popup_controller.h"

namespace Velmo::Glyptar::BirthdateGemCards {

std::shared_ptr<UI::UIViewController> Birthstone(const Gems::GemInfos& gem, bool unlocked) {
  return Sparvo::SparvoGemPopupController::GlyptarGemPopup(gem, unlocked, true);
}

std::shared_ptr<UI::UIViewController> ProfileBirthGem(const Gems::GemInfos& gem, std::function<void()> buttonAction) {
  return Sparvo::SparvoGemPopupController::BirthdateGemPopup(gem, std::move(buttonAction));
}

}  // namespace Velmo::Glyptar::BirthdateGemCards
