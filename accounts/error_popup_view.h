#pragma once
// ErrorPopupView: the card of the account error popup: the localised message as its title and
// an "ok" button under it.
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Connect {

class ErrorPopupView : public UI::UIView {
 public:
  static constexpr float buttonSideMargin = 10;
  static constexpr float titleMargin = 30;
  static constexpr float titleHeight = 50;
  static constexpr float buttonHeight = 48;

  Engine::Ref<UI::RectFrame> popupContainer;
  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<UI::RectFrame> buttonContainer;
  Engine::Ref<UI::VelmoButton> button;
  std::function<void()> OnButtonClickAction;

  void Init() override;
  // The title becomes the text of `key`; the button runs `action`.
  void SetData(const std::string& key, std::function<void()> action);
  void SetLayout() override;
};

}  // namespace Velmo::Connect
