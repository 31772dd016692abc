#pragma once
// AlertPopupViewController: a popup with a title, a message and one button, dropped from the
// top into the middle of a blurred screen; a tap on the blur or its cross closes it.
// OutdatedAlert tells the player that this installation is out of date; its button opens the
// store page of the maker's other game and leaves the popup open.
#include <memory>

#include "accounts/account_popup_controller.h"
#include "accounts/alert_popup_view.h"
#include "engine/core/object.h"

namespace Velmo::Connect {

class AlertPopupViewController : public AccountPopupController {
 public:
  explicit AlertPopupViewController(AlertPopupData data);
  // A new controller each time.
  static std::shared_ptr<AlertPopupViewController> OutdatedAlert();

  AlertPopupView* View() const { return view.Get(); }
  const AlertPopupData& Data() const { return data; }

  void ViewDidLoad() override;
  void ViewWillAppear() override;

 protected:
  UI::RectFrame& AnimatedRect() override;

 private:
  AlertPopupData data;
  Engine::Ref<AlertPopupView> view;
};

}  // namespace Velmo::Connect
