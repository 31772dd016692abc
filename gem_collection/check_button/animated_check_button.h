#pragma once
// AnimatedCheckButton: the validation button under a gem's description, coloured after the gem.
// It squeezes under the finger; unchecked, a click plays a short check animation with a burst of
// sparkles and a success haptic and then raises OnCheck (0.7 s later); already checked, a click
// raises OnCheck at once. Either way it takes one click only. Sparkles circle the check mark from
// the end of the show animation until the check animation starts.
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "gems/catalogue/gem_infos.h"
#include "gems/vfx/effects/effects.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/image_gradient.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Glyptar {

class AnimatedCheckButtonData {
 public:
  // A catalogue row (the gem database keeps it); none leaves the template's colours.
  const Gems::GemInfos* GemInfos = nullptr;
  std::string Text;
  std::string TextFontStyleKey;
  bool IsChecked = false;
  std::string OnCheckAudio = "GemCardCheck";

  bool HasText() const { return !Text.empty() && !TextFontStyleKey.empty(); }
  bool HasCheckAudio() const { return !OnCheckAudio.empty(); }
};

class AnimatedCheckButton : public UI::UIView {
 public:
  using AnimatedCheckDelegate = Engine::Event<>;

  void Init() override;
  void SetLayout() override;

  void SetData(const AnimatedCheckButtonData& value);
  const AnimatedCheckButtonData& Data() const { return data; }
  void PrepareBeforeShow();
  Engine::Sequence Show(float duration);
  Engine::Sequence Hide(float duration);
  void PlayHighlight();
  void StopHighlight();
  bool IsHighlighting() const { return static_cast<bool>(highlightVFX); }
  bool IsChecking() const { return checkSequence.IsActive(); }

  AnimatedCheckDelegate OnCheck;

  // Template parts.
  Engine::Ref<Engine::UI::Image> coloredEmbosseImage;
  Engine::Ref<UI::ImageGradient> coloredEmbosseImageGradient;
  Engine::Ref<Engine::UI::Image> checkImage;
  Engine::Ref<UI::BetterButton> checkButton;
  Engine::Ref<Engine::UI::CanvasGroup> checkCanvasGroup;
  Engine::Ref<Engine::UI::Label> checkText;

 private:
  // Where a press or its release takes the button, the mark and (unchecked) the backdrop.
  struct PressTargets {
    float scale, scaleDuration;
    Engine::Ease scaleEase;
    float markAlpha, markDuration, backdropAlpha, backdropDuration;
  };
  void OnPress();
  void OnRelease();
  void PressFeedback(const PressTargets& to);
  void OnClick();
  void CheckAnimation();
  void PlayBurst();
  void KillButtonTweens();
  void SetAlpha(Engine::UI::Graphic& graphic, float alpha);
  Engine::Transform& ButtonTransform();
  Engine::Color AverageColor() const;

  AnimatedCheckButtonData data;
  Engine::Ref<VFX::HighlightParticleSystem> highlightVFX;
  std::string vfxSortingLayer = "Default";
  int vfxSortingOrder = 0;
  Engine::Sequence checkSequence;
};

// The template "AnimatedCheckButton".
void BuildAnimatedCheckButton(Engine::GameObject& root);

}  // namespace Velmo::Glyptar
