#pragma once
// AccountIncitationPopupViewController: the game's invitation to create an account. Its accept
// opens the account screens over it and, once they are closed, it closes too. Only the cross
// of the blur closes it otherwise.
#include "accounts/account_incitation_popup_view.h"
#include "accounts/account_popup_controller.h"
#include "engine/core/object.h"

namespace Velmo::Connect {

class AccountIncitationPopupViewController : public AccountPopupController {
 public:
  AccountIncitationPopupViewController();

  AccountIncitationPopupView* View() const { return view.Get(); }
  const AccountIncitationPopupData& Data() const { return data; }

  void ViewDidLoad() override;
  void ViewDidAppear() override;
  void OnAccept();

 protected:
  UI::RectFrame& AnimatedRect() override;
  void ConfigurePresentation(UI::BlurPresentationController& presentation) override;

 private:
  AccountIncitationPopupData data;
  Engine::Ref<AccountIncitationPopupView> view;
  bool isReadyToDismissOnReappear = false;
};

}  // namespace Velmo::Connect
