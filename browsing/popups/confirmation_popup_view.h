#pragma once
// ConfirmationPopupView: a title over a separator, a subtitle and two buttons (cancel on the
// left, validate on the right) in a white card, sized from the main configuration's popup and
// confirmation values.
#include "engine/ui/label.h"
#include "foundation/config/confirmation_data.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/validation_awaiter.h"

namespace Velmo::Sparvo {

class ConfirmationPopupView : public UI::UIBackgroundView {
 public:
  static constexpr float kButtonHeight = 48;

  UI::IUIValidationDelegate* validationDelegate = nullptr;
  // Editor-set.
  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<Engine::UI::Label> subtitle;
  Engine::Ref<UI::RectFrame> lineSeparator;
  Engine::Ref<UI::VelmoButton> cancelButton;
  Engine::Ref<UI::VelmoButton> validateButton;
  Engine::Ref<UI::RectFrame> popupContainer;
  Engine::Ref<UI::Oblong> containerShape;

  void Init() override;
  // The title takes the text colour; both buttons the gradient; the four keys their texts.
  void SetData(const ConfirmationData& data, Engine::Color textColor, Engine::Color topColor, Engine::Color bottomColor);
  void SetLayout() override;
};

}  // namespace Velmo::Sparvo
