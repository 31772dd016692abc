/*
 * Declares the record that describes the screen and the view that shows it. The record is handed
 * over whole to SetData, which fills the parts, and SetLayout then places them. Init must come
 * before both, because it creates the carousel they use. Each SetData replaces the provider
 * buttons, so a layout has to follow it.
 */
#pragma once
// SigninAccountView: the sign-in screen: the carousel, one button per plugged-in provider, the
// entry to the e-mail sign-in form, and the terms text with the newsletter opt-out box.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accounts/account_carousel_view.h"
#include "accounts/client_account_data.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "accounts/account_screen_view.h"
#include "ui_components/controls/text_link_button.h"
#include "ui_components/forms/velmo_checkbox.h"

namespace Velmo::Connect {

// Styles and actions of the provider buttons are matched by index.
struct SigninAccountData {
  std::string NewsletterTopText;
  Components::TextLinkAction NewsletterCguLinkAction;
  Components::TextLinkAction NewsletterPolicyLinkAction;
  // Null means no opt-out box; otherwise SetData moves the box into this view.
  Components::ClassicVelmoCheckbox* NewsletterCheckboxField = nullptr;
  std::string AboveMailButtonText;
  Velmo::Connect::AccountCarouselData AccountCarouselData;
  // When empty, the mail button is hidden and takes no space.
  std::optional<UI::ButtonStyleData> EmailConnexionButtonStyle;
  std::vector<UI::ButtonStyleData> ConnexionButtonStyles;
  std::vector<ButtonAction> ConnexionButtonActions;
};

class SigninAccountView : public AccountScreenView {
 public:
  // Height at full ratio; the layout goes down to 80% of it.
  static constexpr float kButtonHeight = 50;

  // Template parts.
  Engine::Ref<UI::RectFrame> ratio;
  Engine::Ref<UI::RectFrame> safeAreaContainer;
  Engine::Ref<UI::RectFrame> paddingContainer;
  Engine::Ref<UI::RectFrame> carouselContainer;
  Engine::Ref<UI::RectFrame> buttonsContainer;
  Engine::Ref<UI::RectFrame> mailButtonContainer;
  Engine::Ref<UI::VelmoButton> mailButton;
  Engine::Ref<Components::TextLinkButton> newsletterText;
  Engine::Ref<UI::RectFrame> checkboxContainer;
  Engine::Ref<Engine::UI::Label> aboveMailButtonText;

  std::function<void()> mailConnexionAction;

  // min(height of the reference rectangle / 100, 1).
  float RatioY() const;
  // Valid only after Init.
  AccountCarouselView& CarouselView() const { return *carouselView; }
  Components::ClassicVelmoCheckbox* NewsletterCheckbox() const { return newsletterCheckbox.Get(); }
  const std::vector<Engine::Ref<UI::VelmoButton>>& ConnexionButtons() const { return connexionButtons; }
  const SigninAccountData& Data() const { return data; }

  void Init() override;
  void SetData(SigninAccountData value);
  // Appends to the current list without clearing it; SetData clears it first.
  void CreateConnexionButtons();
  void SetLayout() override;

 private:
  SigninAccountData data;
  Engine::Ref<AccountCarouselView> carouselView;
  Engine::Ref<Components::ClassicVelmoCheckbox> newsletterCheckbox;
  std::vector<Engine::Ref<UI::VelmoButton>> connexionButtons;
};

}  // namespace Velmo::Connect
