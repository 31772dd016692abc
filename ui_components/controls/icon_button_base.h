#pragma once
// IconButtonBase: an icon on an optional background sprite inside a sized, aligned button box,
// the base of IconButton, IconToggleButton and the resource and booster buttons. The box is the
// padding container's size, capped at MaxSize and, with PreserveRatio, kept at MaxSize's ratio
// (a MaxSize without height has no ratio: the box then fills the padding container). The icon
// box is IconSizeRatio of the button box. Grayed, the whole view fades to GrayedIconAlpha.
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "ui/buttons/better_button.h"
#include "ui/typed_views/alignment.h"
#include "ui/typed_views/view_t.h"

namespace Velmo::Components {

class ParamViewIconButtonBase : public UI::ParamView {
 public:
  std::string ButtonId;
  std::string CustomizeId;
  UI::UIUtils::Alignment Alignment = UI::UIUtils::Alignment::Center;
  Engine::Vector2 MaxSize{0, 0};
  bool EnableMaxSize = true;
  bool PreserveRatio = false;
  std::shared_ptr<Engine::Sprite> Background;
  bool HasBackground = true;
  float GrayedIconAlpha = 0.4f;
  Engine::Vector2 IconSizeRatio{0.9f, 0.9f};
  bool IconPreserveAspect = true;
  std::string ClickSoundId = "Tick";
  bool AdaptHeightToContent = false;

 protected:
  void ReadIconButtonBase(const Engine::AssetReader& r);
};

class DynamicParamIconButtonBase : public UI::DynamicParams {};

class IIconButtonBaseEvents : public virtual UI::IViewTEvents {};

namespace IconButtonDetail {
// The button box of a padding container of that size (the layout's step 2).
Engine::Vector2 ButtonBoxSize(const ParamViewIconButtonBase& params, Engine::Vector2 paddingSize);
void Init(UI::UIView& view, const ParamViewIconButtonBase& params, const std::string& fallbackId,
          UI::BetterButton& button, Engine::UI::Image* background, Engine::Event<>& onDown, Engine::Event<>& onUp);
void LayOut(UI::UIView& view, const ParamViewIconButtonBase& params, UI::RectFrame& paddingContainer,
            UI::RectFrame& buttonContainer, UI::RectFrame& iconContainer);
void SetGrayed(UI::UIView& view, float alpha, bool animated, float duration);
}  // namespace IconButtonDetail

template <class P, class D, class I>
class IconButtonBase : public UI::ViewTDyn<P, D, I> {
  static_assert(std::is_base_of_v<ParamViewIconButtonBase, P>);

 public:
  Engine::Ref<UI::RectFrame> _paddingContainer;
  Engine::Ref<UI::RectFrame> _buttonContainer;
  Engine::Ref<UI::RectFrame> _iconContainer;
  Engine::Ref<UI::BetterButton> _button;
  Engine::Ref<Engine::UI::Image> _background;

  // The inner button's down and up, repeated.
  Engine::Event<> OnDown;
  Engine::Event<> OnUp;

  virtual std::string CustomizeIdFallback() const = 0;
  virtual void SetIconPreserveAspect(bool enabled) = 0;

  void Init() override {
    IconButtonDetail::Init(*this, *this->Params(), CustomizeIdFallback(), *_button, _background.Get(), OnDown, OnUp);
    SetIconPreserveAspect(this->Params()->IconPreserveAspect);
  }
  void SetLayout() override {
    IconButtonDetail::LayOut(*this, *this->Params(), *_paddingContainer, *_buttonContainer, *_iconContainer);
    UI::UIView::SetLayout();
  }
  void SetInteractable(bool interactable, bool animated, float duration) {
    _button->SetInteractable(interactable);
    SetGrayed(!interactable, animated, duration);
  }
  void SetGrayed(bool grayed, bool animated, float duration) {
    IconButtonDetail::SetGrayed(*this, grayed ? this->Params()->GrayedIconAlpha : 1, animated, duration);
  }
  UI::BetterButton* Button() const { return _button.Get(); }
  Engine::Rect GetFocusRect() const;
};

}  // namespace Velmo::Components

#include "ui/layout/rect_extensions.h"

template <class P, class D, class I>
Engine::Rect Velmo::Components::IconButtonBase<P, D, I>::GetFocusRect() const {
  return _buttonContainer ? UI::RectExtensions::GetWorldRect(*_buttonContainer) : Engine::Rect{};
}
