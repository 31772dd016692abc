#pragma once
// Counter bubbles: the small badge on a button that shows a number (Bullet) or, in its icon
// variant, a number or an icon (BulletWithIcon), with show, hide, value-bump and cross-fade
// animations of the tween library that die with the bubble's object.
//
// Visibility is the bubble's canvas-group alpha: visible when not 0, fully visible at exactly
// 1, fully hidden at exactly 0. Label mode of the icon variant is icon alpha 0 and label alpha
// 1, icon mode the reverse. Theming happens once, at Start, from a CustomizeId component on the
// bubble's object (without one the template's values stay).
#include <string>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/image_gradient.h"

namespace Velmo::Components {

class Bullet : public Engine::Component {
 public:
  static constexpr float BumpScale = 0.75f;

  // Template references.
  std::string _fontStyle;
  Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
  Engine::Ref<Engine::UI::Label> _label;
  Engine::Ref<UI::ImageGradient> _background;

  void SetLabel(std::string value);
  void SetLabel(int value);
  void Show();
  void Hide();
  bool IsVisible() const;
  bool IsFullyVisible() const;
  bool IsFullyHidden() const;

  Engine::Sequence DoShow(float duration);
  Engine::Sequence DoHide(float duration);
  // A bump to the value when visible; otherwise the value at once and the bubble shown.
  Engine::Sequence DoValue(int value, float duration);
  Engine::Sequence DoValue(std::string value, float duration);
  // Shrinks to BumpScale in half the time, takes the value, grows back in the other half.
  Engine::Sequence ChangeValue(std::string value, float time);
  Engine::Sequence ChangeValue(int value, float time);

  void SetFontStyle(const std::string& fontStyle);
  virtual void SetColor(Engine::Color color);
  void SetLabelColor(Engine::Color color);
  void SetBackgroundColor(Engine::Color top, Engine::Color bottom);
  void SetBackgroundColor(Engine::Color color) { SetBackgroundColor(color, color); }

  void Start() override;

 protected:
  float Alpha() const;
};

class BulletWithIcon : public Bullet {
 public:
  Engine::Ref<Engine::UI::Image> _icon;
  Engine::Ref<Engine::UI::CanvasGroup> _iconCanvasGroup;
  Engine::Ref<Engine::UI::CanvasGroup> _labelCanvasGroup;

  void SetToLabelMode();
  void SetToIconMode();
  // Label out in the first half, icon in the second; an empty sequence when already exactly
  // in icon mode. AnimateToLabelMode is the mirror.
  Engine::Sequence AnimateToIconMode(float duration);
  Engine::Sequence AnimateToLabelMode(float duration);
  void SetIcon(std::shared_ptr<Engine::Sprite> sprite);
  void SetIconColor(Engine::Color color);
  // Label and icon together.
  void SetColor(Engine::Color color) override;

  void Start() override;

 private:
  Engine::Sequence CrossFade(Engine::UI::CanvasGroup* out, Engine::UI::CanvasGroup* in, float duration);
};

}  // namespace Velmo::Components
