/*
 * Drives a loading indicator in which a turning ring and a gem silhouette take turns on screen.
 * StartAnimation only resets the visuals and raises two flags; the work happens in Update, which
 * advances the tween slot, turns the ring and starts a cycle when one is due. A cycle is a chain
 * of four phases sharing that one slot, each started from the completion callback of the one
 * before. StopAnimation kills the slot, and the chain ends there.
 */
#include "ui_components/popups/loading_ring2.h"

#include <algorithm>

#include "engine/core/time.h"
#include "ui/layout/extensions.h"
#include "ui/tween/velmo_tweens.h"

namespace Velmo::Components {
namespace {

using UI::VelmoTween;
using Status = UI::VelmoTween::OnCompleteStatus;

// Whether the phase ended by itself (the lowest bit of the status is clear).
bool Continues(Status status) { return (static_cast<int>(status) & 1) == 0; }

}  // namespace

void LoadingRing2::SetSize(float size) {
  UI::Extensions::SetSize(_imageCircle->GetRectTransform(), size, size);
  UI::Extensions::SetSize(_imageGemShape->GetRectTransform(), size, size);
}

// Writes whole colours, alpha included. The gem's alpha belongs to the animation once it runs, so
// set the colours before StartAnimation, which then hides the gem again.
void LoadingRing2::SetColors(Engine::Color gemShapeColor, Engine::Color loaderBlackColor, Engine::Color loaderWhiteColor) {
  _imageGemShape->SetColor(gemShapeColor);
  _imageCircleGradient->SetBlackColor(loaderBlackColor);
  _imageCircleGradient->SetWhiteColor(loaderWhiteColor);
}

void LoadingRing2::SetAlpha(Engine::UI::Image& image, float alpha) {
  Engine::Color c = image.Color();
  c.a = alpha;
  image.SetColor(c);
}

// Puts ring and gem into the state a finished cross-fade back to the ring leaves: ring opaque at
// full size, gem transparent at 0.1. The cycle itself starts in the next Update.
void LoadingRing2::StartAnimation() {
  _imageCircle->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
  _currentShape = 0;
  if (!_gemShapes.empty()) _imageGemShape->SetOverrideSprite(_gemShapes[0]);
  SetAlpha(*_imageCircle, 1);
  _imageCircle->GetTransform().SetLocalScale({1, 1, 1});
  SetAlpha(*_imageGemShape, 0);
  _imageGemShape->GetTransform().SetLocalScale({ANIM_SMALL_SCALE, ANIM_SMALL_SCALE, 1});
  isAnimating_ = true;
  _restartAnimation = true;
}

void LoadingRing2::StopAnimation() {
  isAnimating_ = false;
  VelmoTween::Kill(_animation, false);
}

void LoadingRing2::Update() {
  VelmoTween::Update(_animation);
  if (!isAnimating_) return;
  _circleRemainingTime -= Engine::Time::UnscaledDeltaTime();
  // Takes at most one step per frame. The delay is added rather than assigned, so overshoot
  // carries over: 0.1 s left and a frame of 0.15 s gives -0.05, one turn, then 0.55 s to the next.
  if (_circleRemainingTime <= 0) {
    auto& circle = _imageCircle->GetTransform();
    circle.SetLocalRotation(circle.LocalRotation() * Engine::Quaternion::FromEulerZ(ROTATING_ANGLE));
    _circleRemainingTime += ANIM_CIRCLE_ROTATION_DELAY;
  }
  // Checked after the slot has been advanced, so a cycle that ends in this frame is followed by
  // the next one at once.
  if (_restartAnimation) {
    _restartAnimation = false;
    StartCycle();
  }
}

void LoadingRing2::CrossFade(Engine::UI::Image& from, Engine::UI::Image& to, float t) {
  SetAlpha(from, 1 - t);
  SetAlpha(to, t);
  const float k = std::clamp(t, 0.0f, 1.0f);
  // Halfway, at t = 0.5, both scales are 1 - 0.9 * 0.5 = 0.55, so the images swap places at equal
  // size.
  const float shrink = 1 - (1 - ANIM_SMALL_SCALE) * k, grow = ANIM_SMALL_SCALE + (1 - ANIM_SMALL_SCALE) * k;
  from.GetTransform().SetLocalScale({shrink, shrink, 1});
  to.GetTransform().SetLocalScale({grow, grow, 1});
}

void LoadingRing2::StartCycle() {
  using Wait = UI::VelmoTween_Wait_UnscaledDeltaTime;
  using Float = UI::VelmoTween_AnimFloat_UnscaledDeltaTime;
  constexpr auto kLinear = UI::VelmoEases::Ease::Linear;
  constexpr auto kQuad = UI::VelmoEases::Ease::QuadraticInOut;
  // One cycle lasts 0.8 + 0.6 + 0.8 + 0.6 = 2.8 s.
  Wait::Create(_animation, ANIM_DURATION_IMAGE, [this](Status s) {
    if (!Continues(s)) return;
    Float::Create(_animation, ANIM_DURATION_CROSSFADE, [this](float t) { CrossFade(*_imageCircle, *_imageGemShape, t); },
                  [this](Status s) {
                    if (!Continues(s)) return;
                    Wait::Create(_animation, ANIM_DURATION_IMAGE, [this](Status s) {
                      if (!Continues(s)) return;
                      Float::Create(
                          _animation, ANIM_DURATION_CROSSFADE,
                          [this](float t) { CrossFade(*_imageGemShape, *_imageCircle, t); },
                          [this](Status s) {
                            if (!Continues(s)) return;
                            if (!_gemShapes.empty()) {
                              // Wraps round, so three shapes run 0, 1, 2, 0. The gem is fully
                              // transparent at this point, which hides the change of sprite.
                              _currentShape = (_currentShape + 1) % static_cast<int>(_gemShapes.size());
                              _imageGemShape->SetOverrideSprite(_gemShapes[_currentShape]);
                            }
                            // Raises the flag instead of calling StartCycle, so the new tween is
                            // not created in the slot from inside its own completion callback.
                            _restartAnimation = true;
                          },
                          kQuad);
                    }, kLinear);
                  },
                  kQuad);
  }, kLinear);
}

}  // namespace Velmo::Components
