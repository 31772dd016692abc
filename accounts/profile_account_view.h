#pragma once
// ProfileAccountView: the signed-in player's profile: the header (progress saved, or the
// installation is out of date), a card with the birth gem, the name and the e-mail, and the
// links to change the name or the password, sign out, read the privacy page and delete the
// account. The free space above the card shrinks first, the header with it, on short screens.
#include <functional>
#include <string>

#include "accounts/client_account_data.h"
#include "accounts/velmo_connect_header_view.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "gems/views/gem.h"
#include "services/accounts/velmo_connect.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_animation_position.h"
#include "accounts/account_screen_view.h"

namespace Velmo::Connect {

struct ProfileAccountData {
  VelmoConnectHeaderData HeaderData;
  std::string CardCircleText;
  std::string PrivacyLinkText;
  std::function<void()> PrivacyLinkAction;
  std::string DeleteAccountLinkText;
  std::function<void()> DeleteAccountLinkAction;
  std::string ChangePasswordLinkText;
  std::string DisconnectLinkText;
  std::string PuppetID;  // not read
  UI::ButtonStyleData CardButtonStyle;
  UI::UIAnimationPosition ShowPosition = UI::UIAnimationPosition::OffscreenTop;
  UI::UIAnimationPosition HidePosition = UI::UIAnimationPosition::OffscreenTop;
};

class ProfileAccountView : public AccountScreenView {
 public:
  float cardTopMargin = 20;
  float cardBottomMargin = 29;
  float changePasswordBottomMargin = 16;
  float minimalPolicyTopMargin = 20;
  float puppetSize = 130;
  float minimalPuppetRatio = 0.7f;
  float gemSizeMultiplier = 0.6f;
  static constexpr float kButtonHeight = 44;

  // Template parts.
  Engine::Ref<UI::RectFrame> paddingContainer;
  Engine::Ref<Engine::UI::Canvas> cardCanvas;  // given by the controller once the view is in its screen
  Engine::Ref<Engine::UI::Canvas> stickerCanvas;  // optional
  Engine::Ref<UI::RectFrame> privacyLinkContainer, deleteAccountLinkContainer, changePasswordLinkContainer,
      disconnectLinkContainer;
  Engine::Ref<Engine::UI::Label> privacyLinkText, deleteAccountLinkText, changePasswordLinkText, disconnectLinkText;
  Engine::Ref<UI::BetterButton> privacyLinkButton, deleteAccountLinkButton, changePasswordLinkButton, disconnectLinkButton;
  Engine::Ref<UI::RectFrame> card;
  Engine::Ref<UI::RectFrame> circle;
  Engine::Ref<Engine::UI::Label> circleText;
  Engine::Ref<Engine::UI::Image> circleDot;
  Engine::Ref<Engine::UI::Image> circleDotPlus;
  // A picture in the free space above the card, shown while that space is large enough.
  Engine::Ref<Engine::UI::Image> puppet;
  Engine::Ref<UI::BetterButton> circleDotButton;
  Engine::Ref<UI::RectFrame> circleGemContainer;
  Engine::Ref<Engine::UI::Label> nameText, emailText;
  Engine::Ref<UI::RectFrame> cardButtonContainer;
  Engine::Ref<UI::VelmoButton> cardButton;
  Engine::Ref<UI::RectFrame> emailVerificationContainer;
  Engine::Ref<UI::BetterButton> emailVerificationButton;
  Engine::Ref<Engine::UI::Image> emailVerifiedIcon;

  std::function<void()> circleDotAction, modifyAccountAction, signOutAction, modifyPasswordAction;

  VelmoConnectHeaderView& HeaderView() const { return *headerView; }
  Gems::Gem* ShownGem() const { return gem.Get(); }
  // The free space kept above the card at the last layout.
  float PuppetSpace() const { return puppetSpace; }
  const ProfileAccountData& Data() const { return data; }

  void Init() override;
  void SetData(ProfileAccountData value);
  void SetHeaderData(const VelmoConnectHeaderData& header);
  void UpdateaHeader() { SetLayout(); }
  void SetGem();
  void SetLayout() override;
  void UpdateUserProfile(const UserInfoDidChangeEvent& event);

 private:
  ProfileAccountData data;
  Engine::Ref<VelmoConnectHeaderView> headerView;
  Engine::Ref<Gems::Gem> gem;
  float puppetSpace = 0;
};

}  // namespace Velmo::Connect
