/*
 * Runs the ring on one endless linear tween. StartAnimation raises the animating flag and starts
 * the tween; each tick reaches Step, which folds the growing value into a loop ratio, lets
 * DoUpdate pose the arc and the dot, and then decides whether to call StopAnimation. The setters
 * here consult the same flag and change nothing while it is up. Only Reset lowers finished in this
 * code, so a restart without it can end at its first step.
 */
#include "ui/buttons/loading_ring.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "ui/buttons/button_templates.h"

namespace Velmo::UI {

namespace {
const Engine::TemplateRegistration kTemplate("LoadingRing", ButtonTemplates::BuildLoadingRing);
}  // namespace

RectFrame* LoadingRing::GetRectFrame() const {
  if (!rectFrame_) rectFrame_ = &GetRectTransform();
  return rectFrame_.Get();
}

Engine::UI::CanvasGroup* LoadingRing::CanvasGroup() const {
  if (!canvasGroup_) canvasGroup_ = GetGameObject().GetComponent<Engine::UI::CanvasGroup>();
  return canvasGroup_.Get();
}

// Overwrites a duration or direction set before wake-up; doAtLeastOneCycle_ keeps its value.
void LoadingRing::Awake() {
  UIBehaviour::Awake();
  progressDuration_ = 1;
  direction_ = RotationDirection::CW;
  isAnimating_ = false;
}

bool LoadingRing::RefusedWhileAnimating() {
  if (!isAnimating_) return false;
  Engine::Debug::LogWarning("Animation is running", this);
  return true;
}

void LoadingRing::SetProgressDuration(float duration) {
  if (RefusedWhileAnimating()) return;
  // A loop without length would spin through endless loops in one step.
  progressDuration_ = duration > 0 ? duration : 1;
}

void LoadingRing::SetAtLeastOneCycle(bool value) {
  if (RefusedWhileAnimating()) return;
  doAtLeastOneCycle_ = value;
}

void LoadingRing::SetDirection(RotationDirection direction) {
  if (RefusedWhileAnimating()) return;
  direction_ = direction;
}

void LoadingRing::SetFrontColor(Engine::Color color) {
  if (RefusedWhileAnimating()) return;
  for (auto* image : {progressCircleImage.Get(), staticDotImage.Get(), movingDotImage.Get()})
    if (image) image->SetColor(color);
}

void LoadingRing::SetBackColor(Engine::Color color) {
  if (RefusedWhileAnimating()) return;
  if (backgroundCircleImage) backgroundCircleImage->SetColor(color);
}

void LoadingRing::SetColors(Engine::Color front, Engine::Color back) {
  // Checked here as well, so that a refused call logs one warning instead of two.
  if (RefusedWhileAnimating()) return;
  SetFrontColor(front);
  SetBackColor(back);
}

void LoadingRing::Reset() {
  if (progressCircleImage) {
    progressCircleImage->SetFillClockwise(direction_ == RotationDirection::CW);
    progressCircleImage->SetFillAmount(0);
  }
  if (movingDotImage) movingDotImage->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
  finished = false;
}

void LoadingRing::StartAnimation() {
  if (isAnimating_) {
    Engine::Debug::LogWarning("Animation already started", this);
    return;
  }
  isAnimating_ = true;
  // Incremental loops continue from the last end value: x runs from 0 to 2, then from 2 to 4,
  // which lets Step tell later loops from the first.
  Engine::Tweening::Float(0, 2, 2 * progressDuration_, [this](float x) { Step(x); })
      .SetEase(Engine::Ease::Linear)
      .SetLoops(-1, Engine::LoopType::Incremental)
      .SetTarget(*this)
      .SetLink(*this)
      .SetId(TweenID_LoadingRingAnimation);
}

void LoadingRing::Step(float x) {
  DoUpdate(std::fmod(x, 2.0f));
  // Tests x unwrapped: at 2.5 the ratio is only 0.5, yet a full fill has already been shown.
  if (finished && (!doAtLeastOneCycle_ || x > 1)) StopAnimation();
}

void LoadingRing::StopAnimation() {
  Engine::Tweening::KillTarget(*this, TweenID_LoadingRingAnimation);
  // Lowered before the callback runs, so the callback may change settings or start the ring again.
  isAnimating_ = false;
  if (endAnimationCallback) endAnimationCallback();
}

void LoadingRing::DoUpdate(float ratio) {
  const bool cw = direction_ == RotationDirection::CW;
  if (progressCircleImage) {
    // Clockwise, a ratio of 0.25 fills 0.25 clockwise with the dot at -90 degrees. A ratio of 1.25
    // fills 0.75 counter-clockwise with the dot at -450, the same place, so the arc now spans the
    // part still ahead of the dot.
    progressCircleImage->SetFillAmount(ratio <= 1 ? ratio : 2 - ratio);
    progressCircleImage->SetFillClockwise(cw ? ratio < 1 : ratio > 1);
  }
  if (movingDotImage)
    movingDotImage->GetTransform().SetRotation(Engine::Quaternion::FromEulerZ((cw ? -ratio : ratio) * 360.0f));
}

}  // namespace Velmo::UI
