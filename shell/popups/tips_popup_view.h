#pragma once
// TipsPopupView: the tips popup's frame: a container with a title bar (close button on the
// left, the title "tips" right of it) and a border line under the bar; the controller puts the
// list of tips in the container, under the border. On phones the container covers the view
// (under the safe area's top when the configuration asks) and shows the close button; on
// tablets it is a rounded card of the configured popup size, without the close button.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask_2d.h"
#include "ui/buttons/better_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class TipsPopupView : public UI::UIView {
 public:
  static constexpr float kTitleFontSize = 35;

  Engine::Ref<UI::RectFrame> popupContainer;
  Engine::Ref<UI::RectFrame> border;
  Engine::Ref<Engine::UI::RectMask2D> roundedMask;
  Engine::Ref<UI::RectFrame> titleContainer;
  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<UI::BetterButton> popupCloseButton;

  Engine::Event<> OnCloseButtonClicked;

  UI::RectFrame& PopupContainer() const { return *popupContainer; }
  UI::RectFrame& Border() const { return *border; }

  // The title's term and font style; the close button's click raises OnCloseButtonClicked.
  void Init() override;
  void SetLayout() override;
};

}  // namespace Velmo::Sparvo
