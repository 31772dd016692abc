#pragma once
// MessagePopupView: the message popup's card: an optional title, the message and one styled
// button stacked in a padded card, centred in the safe area. It lays its sub-views out itself
// (no cascade): the card's width is a percentage of the safe area, its height follows the
// texts; an empty title is hidden and the message moves up.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "ui/typed_views/device_variable_value.h"
#include "ui/typed_views/padding.h"
#include "ui/typed_views/size_percentage_constrained.h"
#include "ui/typed_views/view_t.h"
#include "ui_components/controls/text_view.h"
#include "ui_components/controls/velmo_button_t.h"

namespace Velmo::Components {

class ParamViewMessagePopup : public UI::ParamView {
 public:
  std::string CustomizeId;
  UI::UIUtils::OptionalDeviceVariableValue<UI::UIUtils::Padding> PopupInternalPadding;
  UI::UIUtils::OptionalDeviceVariableValue<UI::UIUtils::SizePercentageConstrained> PopupWidth;
  Engine::Color BackgroundColor{0, 0, 0, 0};
  float TitleBottomMargin = 15;
  float ButtonTopMargin = 20;
  std::shared_ptr<ParamViewText> TitleParams;
  std::shared_ptr<ParamViewText> TextParams;
  std::shared_ptr<ParamViewVelmoButtonT> ButtonParams;
  void Read(const Engine::AssetReader& r) override;
};

namespace MessagePopupViewTypes {
class IMessagePopupViewEvents : public virtual UI::IViewTEvents {};
}  // namespace MessagePopupViewTypes

class MessagePopupView : public UI::ViewT<ParamViewMessagePopup, MessagePopupViewTypes::IMessagePopupViewEvents> {
 public:
  using IMessagePopupViewEvents = MessagePopupViewTypes::IMessagePopupViewEvents;
  static constexpr const char* CustomizeIdFallback = "MessagePopupView";

  Engine::Ref<UI::RectFrame> _safeAreaContainer;
  Engine::Ref<UI::RectFrame> _popupContainer;
  Engine::Ref<UI::RectFrame> _popupContentContainer;
  Engine::Ref<Engine::UI::Image> _messageBackground;
  Engine::Ref<TextView> _title;
  Engine::Ref<TextView> _text;
  Engine::Ref<VelmoButtonT> _button;

  TextView* Title() const { return _title.Get(); }
  TextView* Text() const { return _text.Get(); }
  VelmoButtonT* Button() const { return _button.Get(); }

  void Init() override;
  void SetLayout() override;
};

}  // namespace Velmo::Components
