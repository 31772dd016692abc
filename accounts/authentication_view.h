#pragma once
// AuthenticationView: a sign-in view with no behaviour of its own (no screen makes it).
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "ui/buttons/better_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Connect {

class AuthenticationView : public UI::UIView {
 public:
  Engine::Ref<UI::BetterButton> closeButton, signInButton, createAccountButton, skipButton, signOutButton;
  Engine::Ref<Engine::UI::InputField> emailInput, passwordInput;
  Engine::Ref<Engine::UI::Label> userName;
  Engine::Event<> OnOpenAnimationComplete;
  Engine::Event<> OnCloseAnimationComplete;

  void Init() override { UIView::Init(); }
  void SetLayout() override {}
  void OnUserChanged() {}
  void OnDestroy() override { UIView::OnDestroy(); }
  // Logs the message as an error.
  void ShowError(const std::string& message);
  void OnOpenCompleted() { OnOpenAnimationComplete.Invoke(); }
  void OnCloseCompleted() { OnCloseAnimationComplete.Invoke(); }
};

}  // namespace Velmo::Connect
