#pragma once
// CreateAccountView: the registration form: the header, the e-mail, password and name fields
// (scrolling when the screen is short), the create button, and the terms and privacy links at
// the bottom. When the screen is tall enough, header, form and button are spaced evenly.
#include <functional>
#include <string>

#include "accounts/client_account_data.h"
#include "accounts/form_view.h"
#include "accounts/velmo_connect_header_view.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "accounts/account_screen_view.h"
#include "ui_components/forms/keyboard_scroller.h"

namespace Velmo::Connect {

struct CreateAccountData {
  VelmoConnectHeaderData HeaderData;
  FormViewData FormData;
  ButtonAction SubmitButtonAction;  // not used
  std::function<void()> CguLinkAction;
  std::function<void()> PolicyLinkAction;
};

class CreateAccountView : public AccountScreenView {
 public:
  static constexpr float kButtonHeight = 50;
  static constexpr float kMinimalGap = 30;
  static constexpr float kScrollOutset = 12;

  Engine::Ref<UI::RectFrame> paddingContainer;
  Engine::Ref<UI::RectFrame> keyboardContainer;
  Engine::Ref<UI::RectFrame> scrollRectFrame;
  Engine::Ref<UI::VelmoScrollRect> scrollRect;
  Engine::Ref<Engine::UI::Scrollbar> scrollbar;
  Engine::Ref<UI::RectFrame> scrollContent;
  Engine::Ref<UI::RectFrame> submitButtonContainer;
  Engine::Ref<UI::VelmoButton> submitButton;
  Engine::Ref<Engine::UI::Label> underButtonText;
  Engine::Ref<UI::RectFrame> footer;
  Engine::Ref<UI::RectFrame> termsContainer, policyContainer;
  Engine::Ref<Engine::UI::Label> termsText, policyText;
  Engine::Ref<UI::BetterButton> termsButton, policyButton;
  Engine::Ref<Components::KeyboardScroller> keyboardScroller;


  VelmoConnectHeaderView& HeaderView() const { return *headerView; }
  Velmo::Connect::FormView& FormView() const { return *formView; }
  const CreateAccountData& Data() const { return data; }
  // The free space between header, form and button at the last layout; scrolling below 30.
  float Gap() const { return gap; }
  bool Scrolls() const { return gap < kMinimalGap; }

  void Init() override;
  void SetData(CreateAccountData value);
  void SetFieldError(const std::string& key, const std::string& error);
  // Brings the field into the scroll rect (only while scrolling).
  void ScrollTo(Components::FormField& field);
  void SetLayout() override;

 private:
  CreateAccountData data;
  Engine::Ref<VelmoConnectHeaderView> headerView;
  Engine::Ref<Velmo::Connect::FormView> formView;
  float gap = 0;
};

}  // namespace Velmo::Connect
