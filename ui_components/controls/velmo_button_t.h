#pragma once
// VelmoButtonT: the component library's main button: a pill (an Oblong) with a top-to-bottom
// gradient, a one-line label, an optional icon left or right of it and an optional counter
// bubble, all sized as ratios of the button box's height H. Pressing shrinks the content and
// darkens the pill, releasing restores them (frame tweens stepped by the button); a click plays
// the configured sound and reports to the events handler; a grayed button fades its content.
//
// Layout (SetLayout): the padding container inside the view, the button box aligned in it and
// sized by percentages, the icon at its side, the label between its margins M = H x
// TextHorizontalMarginRatio and, beside a visible icon, E = icon width + both icon margins.
// A label whose preferred width P reaches W - 2 max(M, E) is "too wide": it keeps E on the icon
// side and takes only M on the other. With AdaptToTextWidth the box shrinks to the label (never
// grows); a hidden icon still counts there.
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/oblong.h"
#include "ui/tween/velmo_tween.h"
#include "ui/typed_views/alignment.h"
#include "ui/typed_views/view_t.h"
#include "ui_components/controls/bullet.h"
#include "ui_components/controls/param_view_velmo_button_t.h"

namespace Velmo::Components {

class VelmoButtonT;

namespace VelmoButtonTTypes {
class DynamicParamVelmoButtonT : public UI::DynamicParams {
 public:
  std::optional<std::string> ButtonText;  // none: the localised key
  std::optional<Engine::Color> TextColor;
  std::optional<Engine::Color> TopColor;
  std::optional<Engine::Color> BottomColor;
  bool HideIcon = false;
  bool HideBullet = false;
};

class IVelmoButtonTEvents : public virtual UI::IViewTEvents {
 public:
  virtual void OnButtonClick(VelmoButtonT& button) = 0;
};
}  // namespace VelmoButtonTTypes

class VelmoButtonT : public UI::ViewTDyn<ParamViewVelmoButtonT, VelmoButtonTTypes::DynamicParamVelmoButtonT,
                                         VelmoButtonTTypes::IVelmoButtonTEvents> {
 public:
  using DynamicParamVelmoButtonT = VelmoButtonTTypes::DynamicParamVelmoButtonT;
  using IVelmoButtonTEvents = VelmoButtonTTypes::IVelmoButtonTEvents;

  static constexpr Engine::Vector3 OnPressScale{0.94f, 0.94f, 1};
  static constexpr Engine::Color OnPressColor{0.9f, 0.9f, 0.9f, 1};
  static constexpr float OnPressDuration = 0.1f;
  static constexpr Engine::Vector3 OnReleaseScale{1, 1, 1};
  static constexpr Engine::Color OnReleaseColor{1, 1, 1, 1};
  static constexpr float OnReleaseDuration = 0.1f;
  static constexpr float GrayedDuration = 0.2f;
  static constexpr const char* CustomizeIdFallback = "VelmoButtonT";

  // Template references.
  Engine::Ref<UI::RectFrame> _paddingContainer;
  Engine::Ref<UI::RectFrame> _buttonContainer;
  Engine::Ref<UI::RectFrame> _contentContainer;
  Engine::Ref<UI::BetterButton> _button;
  Engine::Ref<UI::Oblong> _oblong;
  Engine::Ref<Engine::UI::Image> _oblongImage;
  Engine::Ref<Engine::UI::CanvasGroup> _contentCanvasGroup;
  Engine::Ref<Engine::UI::Label> _text;
  Engine::Ref<BulletWithIcon> _bullet;
  Engine::Ref<Engine::UI::Image> _icon;

  void Init() override;
  void SetLayout() override;

  void SetInteractable(bool interactable, bool skipAnimations);
  void SetGrayed(bool grayed, bool skipAnimations);
  void SetText(std::string text);
  void EnableBullet(bool enable);
  Engine::GameObject* GetMaskClickTarget() const;
  Engine::Rect GetFocusRect() const;

  bool HasIcon() const;
  bool IsIconVisible() const;
  bool HasBullet() const;
  bool IsBulletVisible() const;
  // 0 without an icon asset.
  float IconExternMargin() const;
  float IconInternMargin() const;

  BulletWithIcon* Bullet() const { return _bullet.Get(); }
  Engine::UI::Label* Text() const { return _text.Get(); }
  UI::Oblong* OblongComponent() const { return _oblong.Get(); }
  UI::BetterButton* Button() const { return _button.Get(); }

  void Update() override;

 private:
  float H() const;
  void LayOutLabel(float preferredWidth);
  void Animate(Engine::Vector3 scale, Engine::Color color, float duration);
  void OnDown();
  void OnUp();
  void OnClick();

  UI::VelmoTweenSlot _contentScaleAnimation;
  UI::VelmoTweenSlot _contentFadeAnimation;
  UI::VelmoTweenSlot _buttonColorAnimation;
  UI::UIUtils::AlignmentAnchorAndPivot _alignmentData = UI::UIUtils::AlignmentAnchorAndPivot::Center();
};

}  // namespace Velmo::Components
