#pragma once
// Badge: a counter on a rounded shape (an Oblong), sized around its text: a short value gives
// a circle, a long one a pill, never smaller than `minLenght` square. Shown and hidden through
// its canvas group's alpha.
#include <string>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::UI {

class Oblong;

class Badge : public UIView {
 public:
  // `Value` of a text that is no integer.
  static constexpr int kNotANumber = 2147483647;

  // Editor-set (the template wires them).
  float fontSize = 14;
  Engine::Vector2 marginRatio{0.3f, 0.1f};
  float minLenght = 16;
  Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
  Engine::Ref<Engine::UI::Label> label;
  Engine::Ref<Oblong> background;

  // The text shown; setting it shows the text and lays the badge out.
  const std::string& StringValue() const { return value_; }
  void SetStringValue(std::string value);
  // The text as an integer (kNotANumber when it is none); setting writes the integer as text.
  int Value() const;
  void SetValue(int value) { SetStringValue(std::to_string(value)); }
  int IntValue() const { return Value(); }
  void SetIntValue(int value) { SetValue(value); }
  float PreferredFontSize() const { return fontSize; }
  void SetPreferredFontSize(float size);

  // Canvas group alpha 1 or 0.
  void Show();
  void Hide();
  bool Visible() const;
  Engine::Sequence DoShow(float duration);
  Engine::Sequence DoHide(float duration);
  // Hidden: the value, then a show with scale over `duration`. Visible with another text: a
  // change over 0.2 s. The same text: std::invalid_argument.
  Engine::Tween DoValue(int value, float duration) { return DoValue(std::to_string(value), duration); }
  Engine::Tween DoValue(const std::string& value, float duration);
  // Shrinks to 0.75 over half the time, takes the value, grows back over the other half.
  Engine::Sequence ChangeValue(int value, float time) { return ChangeValue(std::to_string(value), time); }
  Engine::Sequence ChangeValue(const std::string& value, float time);
  // After the delay: a show, then one change per integer up to the target, all equally long.
  Engine::Sequence BumpToValue(int badgeTargetValue, float totalAnimationTime, float badgeBumpStartDelay);

  virtual void SetColor(Engine::Color color);
  virtual void SetBackgroundColor(Engine::Color top, Engine::Color bot);
  // Sizes the badge around its text (its own layout, apart from the view's cascade).
  virtual void SetBadgeLayout();

  Engine::UI::Label* Label() const { return label.Get(); }

 private:
  std::string value_;
};

}  // namespace Velmo::UI
