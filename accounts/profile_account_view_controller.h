#pragma once
// ProfileAccountViewController: the root of the account screens for a signed-in player and the
// screen reached after every sign-in. A profile stacked by the navigation shows the outdated-game
// alert at its first appearance when the game is out of date; the root one never does. It is
// the delegate through which a birth-date gem selector reports the chosen gem.
#include <functional>

#include "accounts/account_popup_controller.h"
#include "accounts/profile_account_view.h"
#include "engine/core/object.h"
#include "services/accounts/velmo_connect.h"

namespace Velmo::Connect {

class ProfileAccountViewController : public AccountPopupController, public IBirthGemSelectorLogicDelegate {
 public:
  static constexpr const char* kListenerGroup = "ProfileAccountViewController";

  ProfileAccountViewController();

  ProfileAccountView* View() const { return view.Get(); }
  const ProfileAccountData& Data() const { return data; }
  bool ChecksGameVersion() const { return checkGameVersion; }

  void CheckVersionOnDisplay() { checkGameVersion = true; }
  static VelmoConnectHeaderData GetHeaderData();

  void ViewDidLoad() override;
  void ViewWillAppear() override {}
  void ViewDidAppear() override;
  void ViewWillUnload() override;
  void SetLayout() override;
  void OnDateSelected(const std::string& id) override;

  void PresentBirthDateSelector();
  void PresentSignout();
  void PresentModifyPassword();
  void PresentModifyAccount();
  void PresentDeleteAccount();
  void PresentOutdatedAppWarning();

  std::function<void()> extraCloseAction;  // not read

 private:
  ProfileAccountData data;
  Engine::Ref<ProfileAccountView> view;
  bool checkGameVersion = false;
};

}  // namespace Velmo::Connect
