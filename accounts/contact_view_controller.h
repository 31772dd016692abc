#pragma once
// ContactViewController: the support form's popup: in from the right on a phone, from the top
// on a tablet, over a blurred screen that taps do not close. Sending keeps the button's ring
// turning until the server answers: a success closes the popup; a failure keeps what the player
// typed and says why ("internet.required" offline, else "unknown.error.please.retry").
#include <memory>
#include <string>

#include "accounts/account_popup_controller.h"
#include "accounts/contact_view.h"
#include "engine/core/object.h"

namespace Velmo::Connect {

class ContactViewController : public AccountPopupController {
 public:
  ContactViewController();

  // On the sorting layer "GAME_UI_FRONT".
  static std::shared_ptr<ContactViewController> PresentOn(UI::UIViewController& presentingViewController);
  static std::shared_ptr<ContactViewController> PresentOn(UI::UIViewController& presentingViewController,
                                                          const std::string& sortingLayerName);

  ContactView* View() const { return view.Get(); }

  void ViewDidLoad() override;
  void SendForm(const Components::VelmoForm::Payload& payload, UI::VelmoButton* button);

 private:
  Engine::Ref<ContactView> view;
};

}  // namespace Velmo::Connect
