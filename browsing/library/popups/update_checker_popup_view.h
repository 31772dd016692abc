#pragma once
// UpdateCheckerPopupView: the new-version card: a title, a description and the button that
// opens the store. The card stands in the middle of the screen, 0.8 of its width on a phone and
// 0.35 on a tablet.
#include <functional>

#include "engine/ui/label.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class UpdateCheckerPopupView : public UI::UIView {
 public:
  static constexpr const char* TITLE_LOCKEY = "updater.new.version";
  static constexpr const char* DESCRIPTION_LOCKEY = "update.popup.text";
  static constexpr const char* BUTTON_LOCKEY = "update.popup.button";

  // Editor-set.
  Engine::Ref<UI::RectFrame> popupContainer;
  Engine::Ref<UI::Oblong> containerShape;
  Engine::Ref<Engine::UI::Label> titleText;
  Engine::Ref<Engine::UI::Label> descriptionText;
  Engine::Ref<UI::VelmoButton> button;

  void Init() override;
  // Adds a click action to the button.
  void SetData(std::function<void()> onButtonClick);
  void SetLayout() override;
};

}  // namespace Velmo::Sparvo
