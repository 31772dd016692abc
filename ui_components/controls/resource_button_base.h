#pragma once
// ResourceButtonBase: a resource and its amount, as an icon in a square left container and a
// text in the right container, with an optional counter bubble pinned to the icon. The icon box
// follows the button box's height on both sides; the right container is the button box's width
// less the icon's. The icon can bump and the text change with a small pop (scale 1.5 back to 1
// in 0.15 s), each a sequence of the tween library that dies with the animated object.
#include <string>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui_components/controls/bullet.h"
#include "ui_components/controls/icon_button_base.h"

namespace Velmo::Components {

class ParamViewResourceButtonBase : public ParamViewIconButtonBase {
 public:
  std::shared_ptr<Engine::Sprite> Icon;
  Engine::Color IconColor{0, 0, 0, 0};
  float TextHeightRatio = 0.5f;
  std::string TextFontStyle;
  Engine::Color TextColor{0, 0, 0, 0};
  bool HasBullet = true;
  bool BulletIsLabelModeByDefault = false;
  float BulletSizeRatio = 0.4f;
  Engine::Vector2 BulletAnchoredPosition{0, 0};

 protected:
  void ReadResourceButtonBase(const Engine::AssetReader& r);
};

class DynamicParamResourceButtonBase : public DynamicParamIconButtonBase {};

class IResourceButtonBaseEvents : public virtual IIconButtonBaseEvents {
 public:
  virtual void OnClick(UI::UIView& button) = 0;
};

namespace ResourceButtonDetail {
struct Parts {
  UI::RectFrame& buttonContainer;
  UI::RectFrame& iconContainer;
  UI::RectFrame& leftContainer;
  UI::RectFrame& rightContainer;
  UI::RectFrame& bulletContainer;
  Engine::UI::Label& text;
};
void Init(UI::UIView& view, const ParamViewResourceButtonBase& params, const std::string& fallbackId,
          Engine::UI::Image& icon, Engine::UI::Label& text, BulletWithIcon& bullet);
void LayOut(UI::UIView& view, const ParamViewResourceButtonBase& params, const Parts& parts);
// The pop of a label or an icon: `atStart` then scale 1.5 when the sequence starts playing, back
// to 1 in 0.15 s.
Engine::Sequence Pop(Engine::Component& animated, const char* id, std::function<void()> atStart);
}  // namespace ResourceButtonDetail

template <class P, class D, class I>
class ResourceButtonBase : public IconButtonBase<P, D, I> {
  static_assert(std::is_base_of_v<ParamViewResourceButtonBase, P>);
  static_assert(std::is_base_of_v<IResourceButtonBaseEvents, I>);

 public:
  Engine::Ref<UI::RectFrame> _leftContainer;
  Engine::Ref<UI::RectFrame> _rightContainer;
  Engine::Ref<Engine::UI::Image> _icon;
  Engine::Ref<BulletWithIcon> _bullet;
  Engine::Ref<UI::RectFrame> _bulletContainer;
  Engine::Ref<Engine::UI::Label> _text;

  std::string CustomizeIdFallback() const override { return "ResourceButtonBase"; }
  void SetIconPreserveAspect(bool enabled) override {
    if (_icon) _icon->SetPreserveAspect(enabled);
  }

  void Init() override {
    IconButtonBase<P, D, I>::Init();
    Engine::Ref<ResourceButtonBase> self(this);
    this->_button->OnClick += [self] {
      if (!self) return;
      if (I* handler = self->EventsHandler()) handler->OnClick(*self);
    };
    ResourceButtonDetail::Init(*this, *this->Params(), CustomizeIdFallback(), *_icon, *_text, *_bullet);
  }
  void SetLayout() override {
    IconButtonDetail::LayOut(*this, *this->Params(), *this->_paddingContainer, *this->_buttonContainer,
                             *this->_iconContainer);
    ResourceButtonDetail::LayOut(*this, *this->Params(),
                                 {*this->_buttonContainer, *this->_iconContainer, *_leftContainer, *_rightContainer,
                                  *_bulletContainer, *_text});
    UI::UIView::SetLayout();
  }

  virtual void SetText(std::string text) { _text->SetText(std::move(text)); }
  virtual Engine::Sequence ChangeTextAnimation(std::string text) {
    Engine::Ref<ResourceButtonBase> self(this);
    return ResourceButtonDetail::Pop(*_text, "ChangeTextAnimation", [self, text = std::move(text)] {
      if (self) self->SetText(text);
    });
  }
  virtual Engine::Sequence BumpIconAnimation() { return ResourceButtonDetail::Pop(*_icon, "BumpIconAnimation", nullptr); }
};

}  // namespace Velmo::Components
