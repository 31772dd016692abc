/*
 * Lets the account module open the birth-date picker without depending on it.
 */
#include "gem_collection/popups/birthdate_selector_hook.h"

#include "gem_collection/birthdate/birthdate_selector_view_controller.h"
#include "services/accounts/velmo_connect.h"

namespace Velmo::Sparvo::BirthdateSelectorHook {

void Install() {
  Connect::VelmoConnect::PresentBirthdateSelectorDelegate = [](void* controller, Connect::IBirthGemSelectorLogicDelegate& logic) {
    if (!controller) return;
    // The cast is unchecked: the pointer must have been a UI::UIViewController* when it became
    // void*.
    Glyptar::BirthdateSelectorViewController::PresentOver(*static_cast<UI::UIViewController*>(controller), &logic);
  };
}

}  // namespace Velmo::Sparvo::BirthdateSelectorHook
