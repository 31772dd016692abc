#pragma once
// The stars of the star gauges: a lit star (a two-colour gradient star) over its unlit shape.
// Shown, the lit star has alpha 1 and scale 1; hidden, alpha 0 and scale 0.01. The animated
// forms scale over 0.2 s and fade with the look's timing: the hard-shadow look fades in the
// second half, the on-white look over the whole time. A star plays its show sound only when it
// is active in the scene and fully hidden, its hide sound only when fully shown.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "ui/buttons/image_gradient.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Components::StarGauge {

class Star : public UI::UIView {
 public:
  // mainColor is not used by the looks; the gradient takes top (white) and bottom (black).
  virtual void SetColor(Engine::Color mainColor, Engine::Color topGradient, Engine::Color bottomGradient) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual Engine::Sequence AnimateShow() = 0;
  virtual Engine::Sequence AnimateHide() = 0;
  void SetVisibility(bool visible) {
    if (visible)
      Show();
    else
      Hide();
  }
  Engine::Sequence AnimateVisibility(bool visible) { return visible ? AnimateShow() : AnimateHide(); }
};

// The two looks share everything but their fade's start and length.
class ColoredStar : public Star {
 public:
  Engine::Ref<UI::RectFrame> _foregroundRt;
  Engine::Ref<UI::ImageGradient> _foregroundGradient;
  Engine::Ref<Engine::UI::CanvasGroup> _foregroundCanvasGroup;
  std::string _showStarAudioId;
  std::string _hideStarAudioId;

  void SetColor(Engine::Color mainColor, Engine::Color topGradient, Engine::Color bottomGradient) override;
  void Show() override;
  void Hide() override;
  Engine::Sequence AnimateShow() override;
  Engine::Sequence AnimateHide() override;
  float Alpha() const { return _foregroundCanvasGroup->Alpha(); }

 protected:
  virtual float FadeStart() const = 0;
  virtual float FadeDuration() const = 0;

 private:
  Engine::Sequence Animate(bool show);
};

class StarColoredHardShadow : public ColoredStar {
 public:
  // The name of the look's template (using it links the template).
  static const char* TemplateName();

 protected:
  float FadeStart() const override { return 0.1f; }
  float FadeDuration() const override { return 0.1f; }
};

class StarColoredOnWhite : public ColoredStar {
 public:
  static const char* TemplateName();

 protected:
  float FadeStart() const override { return 0; }
  float FadeDuration() const override { return 0.2f; }
};

}  // namespace Velmo::Components::StarGauge
