#pragma once
// CreateAccountViewController: registers a new e-mail account and signs it in at once. It
// slides in from the right over a blurred screen; a field the server refuses shows its error,
// other failures an error popup.
#include "accounts/account_popup_controller.h"
#include "accounts/create_account_view.h"
#include "engine/core/object.h"
#include "ui_components/forms/velmo_form.h"

namespace Velmo::Connect {

class CreateAccountViewController : public AccountPopupController {
 public:
  CreateAccountViewController();

  CreateAccountView* View() const { return view.Get(); }
  const CreateAccountData& Data() const { return data; }

  void ViewDidLoad() override;
  void ViewWillAppear() override;

  // The sign-up: CreateAccount with the consent, then EmailSignIn with the same e-mail and
  // password, behind the touch catcher and the button's ring.
  void SignUp(const Components::VelmoForm::Payload& payload, UI::VelmoButton* button);

 private:
  CreateAccountData data;
  Engine::Ref<CreateAccountView> view;
};

}  // namespace Velmo::Connect
