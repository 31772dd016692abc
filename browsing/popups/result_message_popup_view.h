#pragma once
// ResultMessagePopupView: the card of a result message, a description and one button, both in
// the caller's colour. The card stands in the middle of the screen; its width follows the main
// configuration's popup sizes for this view, its height the description.
#include <functional>

#include "browsing/launcher/result_message.h"
#include "engine/core/math.h"
#include "engine/ui/label.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class ResultMessagePopupView : public UI::UIView {
 public:
  static constexpr float kPadding = 24;
  static constexpr float kButtonHeight = 52;

  // Editor-set.
  Engine::Ref<Engine::UI::Label> descriptionText;
  Engine::Ref<UI::VelmoButton> button;
  Engine::Ref<UI::RectFrame> card;
  Engine::Ref<UI::Oblong> cardShape;

  // The colour tints the text and both gradient ends of the button, whose label takes the
  // theme's text colour for a button of that colour; the label says "try again" when a retry
  // makes sense, else "confirm".
  void SetData(Engine::Color color, ResultMessage resultMessage, std::function<void()> onButtonClick);
  void SetLayout() override;
};

}  // namespace Velmo::Sparvo
