#pragma once
// ErrorPopupViewController: the account error popup: a localised message with an "ok" button
// that closes it, over a blurred screen that taps do not close. It slides up from below and
// leaves through the top.
#include <string>

#include "accounts/account_popup_controller.h"
#include "accounts/error_popup_view.h"
#include "engine/core/object.h"

namespace Velmo::Connect {

class ErrorPopupViewController : public AccountPopupController {
 public:
  explicit ErrorPopupViewController(std::string key);

  const std::string& Key() const { return key; }
  ErrorPopupView* View() const { return view.Get(); }

  void ViewDidLoad() override;

 private:
  std::string key;
  Engine::Ref<ErrorPopupView> view;
};

}  // namespace Velmo::Connect
