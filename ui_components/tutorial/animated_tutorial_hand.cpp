/*
 * Animates a pointing hand that demonstrates taps, drags and zooms. Each gesture is a tween
 * sequence tagged with an id and with the hand as its target, so it can be found and killed by id
 * or all at once. Small gestures nest inside larger ones: a drag with fades contains a drag, which
 * contains a path. The Do methods build and return such sequences, the Animate methods start them
 * on their own, and LoopPass repeats one by building a new sequence after each pass. The movement
 * acts on the root, while sprites, fades and the zoom's rotation act on the image below it.
 */
#include "ui_components/tutorial/animated_tutorial_hand.h"

#include <algorithm>

#include "engine/core/templates.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/canvas.h"
#include "foundation/audio/audio_manager.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components::Tutorial {
namespace {

// Callbacks are optional throughout, and calling an empty std::function would throw.
void Run(const AnimatedTutorialHand::Callback& callback) {
  if (callback) callback();
}

// Root (the hand's frame, 0 x 0 at its point) > Hand (the image, placed by the sprite's pivot).
void BuildHand(Engine::GameObject& root) {
  using namespace TemplateBuilding;
  ComponentSprites::Register();
  Engine::UI::RequireRectTransform(root).SetSizeDelta({0, 0});
  auto& hand = root.AddComponent<AnimatedTutorialHand>();
  auto& imageRect = At(root.GetTransform(), "Hand", {0.5f, 0.5f}, {56, 64});
  // Starts with zero alpha, so the hand stays invisible until Show, a gesture with a fade, or a
  // zoom brings it up.
  hand._handImage = &AddImage(imageRect.GetGameObject(), nullptr, {1, 1, 1, 0});
  hand._fingerUpSprite = UI::PackagedSprites::Load("HandFingerUp");
  hand._fingerDownSprite = UI::PackagedSprites::Load("HandFingerDown");
  for (const char* frame : {"HandZoom0", "HandZoom1", "HandZoom2"})
    hand._fingerScaleSprites.push_back(UI::PackagedSprites::Load(frame));
  hand._spriteScale = 50;  // sprites of 100 pixels per unit: 56 x 64 units
  // Sets only the picture; size and pivot follow when Init passes it through SetSprite.
  hand._handImage->SetSprite(hand._fingerUpSprite);
}

const Engine::TemplateRegistration kTemplate("AnimatedTutorialHand", BuildHand);

}  // namespace

// An empty template name selects the default template of the type. Without a view to join, the
// hand is created with no parent and the caller has to place it in the hierarchy.
AnimatedTutorialHand& AnimatedTutorialHand::Create(UI::UIView* andAddSubViewTo, const std::string& customTemplate) {
  auto& hand = customTemplate.empty() ? UI::UIFactory::Create<AnimatedTutorialHand>(nullptr)
                                      : UI::UIFactory::Create<AnimatedTutorialHand>(customTemplate, nullptr);
  if (andAddSubViewTo) andAddSubViewTo->AddSubView(hand);
  return hand;
}

void AnimatedTutorialHand::SelfDestroy(UI::UIView* andRemoveSubViewFrom) {
  if (andRemoveSubViewFrom) andRemoveSubViewFrom->RemoveSubView(*this);
  // Detached first, so the old parent no longer counts the hand among its children, whenever the
  // destruction takes effect. The hand must not be used after this call.
  GetTransform().SetParent(nullptr);
  Engine::Destroy(&GetGameObject());
}

void AnimatedTutorialHand::Init() {
  UIView::Init();
  // Runs the template's sprite through the hand's own setter, which also fits the frame and pivot
  // to it.
  SetSprite(_handImage->GetSprite());
}

// Covers whatever tweens have the hand as target, so a gesture resumes where it was when the hand
// was disabled.
void AnimatedTutorialHand::OnEnable() { Engine::Tweening::PlayTarget(this); }
void AnimatedTutorialHand::OnDisable() { Engine::Tweening::PauseTarget(this); }
void AnimatedTutorialHand::OnDestroy() {
  GetGameObject().SetActive(false);
  // The tweens' callbacks hold a raw pointer to this hand, so none may outlive it. Passing false
  // ends them where they are instead of completing them.
  KillAllAnimations(false);
}

// --- placing

void AnimatedTutorialHand::SetPosition(Engine::Vector3 pos) {
  // Only x and y are taken over; the hand keeps its own depth.
  Engine::Vector3 p = GetTransform().Position();
  GetTransform().SetPosition({pos.x, pos.y, p.z});
}

void AnimatedTutorialHand::SetSortingLayer(const std::string& sortingLayerName, int orderInLayer) {
  auto* canvas = GetGameObject().GetComponent<Engine::UI::Canvas>();
  // The hand needs a canvas of its own to be sorted apart from its parent, so one is added on
  // first use and reused afterwards.
  if (!canvas) canvas = &GetGameObject().AddComponent<Engine::UI::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName(sortingLayerName);
  canvas->SetSortingOrder(orderInLayer);
}

void AnimatedTutorialHand::SetLossyScale(float scale) {
  const Engine::Vector3 local = GetTransform().LocalScale(), world = GetTransform().LossyScale();
  // Local divided by world scale cancels what the parents contribute. With a local scale of 1, a
  // world scale of 0.5 and a target of 1, the image gets 2, and 0.5 * 2 = 1. An axis with zero
  // world scale takes the target directly to avoid a division by zero.
  const auto axis = [&](float l, float w) { return w != 0 ? l / w * scale : scale; };
  _handImage->GetTransform().SetLocalScale({axis(local.x, world.x), axis(local.y, world.y), axis(local.z, world.z)});
}

void AnimatedTutorialHand::SetSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
  _handImage->SetSprite(sprite);
  // A null sprite clears the picture but leaves the last size and pivot alone.
  if (!sprite) return;
  const Engine::Rect r = sprite->GetRect();
  auto& frame = _handImage->GetRectTransform();
  // Pixels to units: a sprite 112 pixels wide at 100 pixels per unit and a scale of 50 becomes
  // 1.12 * 50 = 56 wide.
  UI::Extensions::SetSize(frame, r.width / sprite->PixelsPerUnit() * _spriteScale,
                          r.height / sprite->PixelsPerUnit() * _spriteScale);
  // Keeps the sprite's pivot on the root's point, so switching between pictures of different size
  // does not shift the spot the hand points at.
  frame.SetPivot(sprite->NormalizedPivot());
}

// --- fades

Engine::Tween AnimatedTutorialHand::FadeTween(float alpha, float duration) {
  // Kills nothing, unlike DoFade. A gesture holds a fade in and a fade out under the same id, and
  // creating the second must not remove the first.
  Engine::Tween fade = Engine::DOFade(*_handImage, std::clamp(alpha, 0.0f, 1.0f), duration);
  fade.SetId(TweenId_HandFade).SetTarget(this).SetLink(GetGameObject(), Engine::LinkBehaviour::PauseOnDisablePlayOnEnable);
  return fade;
}

Engine::Tween AnimatedTutorialHand::DoFade(float alpha, float duration) {
  Engine::Tweening::KillTarget(this, TweenId_HandFade);
  return FadeTween(alpha, duration);
}

void AnimatedTutorialHand::Fade(const char* id, float alpha, float duration, Callback onEnd) {
  // Show and hide replace each other; left running, the two would pull the alpha in opposite
  // directions.
  Engine::Tweening::KillTarget(this, TweenId_HandShow);
  Engine::Tweening::KillTarget(this, TweenId_HandHide);
  // No animation is needed, so the alpha is set at once and the callback runs before this method
  // returns.
  if (duration <= 0) {
    _handImage->SetColor({1, 1, 1, alpha});
    Run(onEnd);
    return;
  }
  // No kill by id here, as both ids were cleared above.
  Engine::Sequence sequence = NewSequence(id, false);
  sequence.Append(DoFade(alpha, duration));
  sequence.OnComplete([onEnd] { Run(onEnd); });
}

void AnimatedTutorialHand::Show(float duration, Callback onAnimationEndReached) {
  Fade(TweenId_HandShow, 1, duration, std::move(onAnimationEndReached));
}

void AnimatedTutorialHand::Hide(float duration, Callback onAnimationEndReached) {
  Fade(TweenId_HandHide, 0, duration, std::move(onAnimationEndReached));
}

// --- gestures

Engine::Sequence AnimatedTutorialHand::NewSequence(const char* id, bool killFirst) {
  // Starting a gesture on its own replaces a running one of the same id. Nested gestures and loop
  // passes pass false and leave the others alone.
  if (killFirst) Engine::Tweening::KillTarget(this, id);
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  // Id and target make the sequence reachable for KillTarget; the link pauses it while the object
  // is disabled.
  sequence.SetId(id).SetTarget(this).SetLink(GetGameObject(), Engine::LinkBehaviour::PauseOnDisablePlayOnEnable);
  return sequence;
}

void AnimatedTutorialHand::FingerDown(const Callback& onFingerDown) {
  SetFingerDown();
  // The sound is optional and is skipped when no event id is set. The callback comes last, after
  // the picture has changed.
  if (!_clickDownAudioEventId.empty()) Audio::AudioManager::Play(_clickDownAudioEventId, 0, 1);
  Run(onFingerDown);
}

void AnimatedTutorialHand::FingerUp(const Callback& onFingerUp) {
  SetFingerUp();
  if (!_clickUpAudioEventId.empty()) Audio::AudioManager::Play(_clickUpAudioEventId, 0, 1);
  Run(onFingerUp);
}

Engine::Sequence AnimatedTutorialHand::DoClick(float fingerDownDuration, Callback onFingerDown, Callback onFingerUp,
                                               Callback onAnimationEndReached, bool nested) {
  Engine::Sequence s = NewSequence(TweenId_HandClick, !nested);
  // The running flag is raised from inside the sequence, so it turns true when the click is played
  // and not when it is merely built.
  s.AppendCallback([this, onFingerDown] {
    _isHandClickRunning = true;
    FingerDown(onFingerDown);
  });
  s.AppendInterval(fingerDownDuration);
  s.AppendCallback([this, onFingerUp] { FingerUp(onFingerUp); });
  s.OnComplete([onAnimationEndReached] { Run(onAnimationEndReached); });
  // Clearing the flag on kill covers an interrupted click as well, whereas the end callback
  // belongs to completion.
  s.OnKill([this] { _isHandClickRunning = false; });
  return s;
}

Engine::Sequence AnimatedTutorialHand::DoClickWithFade(const ClickWithFadeTimings& t, Callback onFingerDown,
                                                       Callback onFingerUp, bool nested) {
  Engine::Sequence s = NewSequence(TweenId_HandClickWithFade, !nested);
  // A loose fade would fight over the image's alpha. When nested, the outer gesture is in charge
  // and nothing is killed.
  if (!nested) Engine::Tweening::KillTarget(this, TweenId_HandFade);
  s.AppendCallback([this] {
    _isHandClickWithFadeRunning = true;
    // The hand may still show the pressed picture from an interrupted gesture, so it is reset
    // before it fades in.
    SetFingerUp();
  });
  // The phases add up: with 0.3 fade in, 0.2 delay, 0.4 pressed, 0.3 released and 0.3 fade out,
  // the gesture takes 1.5 s.
  s.Append(FadeTween(1, t.fadeInDuration));
  s.AppendInterval(t.fingerDownDelay);
  // The inner click gets no end callback, since it ends before the whole gesture does.
  s.Append(DoClick(t.fingerDownDuration, std::move(onFingerDown), std::move(onFingerUp), nullptr, true));
  s.AppendInterval(t.fingerUpDuration);
  s.Append(FadeTween(0, t.fadeOutDuration));
  s.OnKill([this] { _isHandClickWithFadeRunning = false; });
  return s;
}

Engine::Tween AnimatedTutorialHand::DoPath(const PathArgs& path, Callback onAnimationEndReached, bool nested) {
  if (!nested) Engine::Tweening::KillTarget(this, TweenId_HandPath);
  // Moves the root and not the image, so sprite and pivot changes during the move do not disturb
  // it.
  Engine::Tween tween = Engine::DOPath(GetTransform(), path.path, path.duration, path.type, path.mode, 10);
  // A custom curve, when given, takes precedence over the named ease.
  if (path.curve)
    tween.SetEase(*path.curve);
  else
    tween.SetEase(path.ease);
  tween.SetId(TweenId_HandPath).SetTarget(this).SetLink(GetGameObject(), Engine::LinkBehaviour::PauseOnDisablePlayOnEnable);
  tween.OnComplete([onAnimationEndReached] { Run(onAnimationEndReached); });
  return tween;
}

Engine::Sequence AnimatedTutorialHand::DoDrag(const PathArgs& path, float fingerDownDurationBeforeMove,
                                              float fingerDownDurationAfterMove, Callback onFingerDown,
                                              Callback onFingerUp, Callback onAnimationEndReached, bool nested) {
  // The finger goes down, rests, travels the path, rests again and goes up; the pressed picture
  // stays for the whole journey.
  Engine::Sequence s = NewSequence(TweenId_HandDrag, !nested);
  s.AppendCallback([this, onFingerDown] {
    _isHandDragRunning = true;
    FingerDown(onFingerDown);
  });
  s.AppendInterval(fingerDownDurationBeforeMove);
  // Nested, so DoPath does not kill other path tweens, and without an end callback because the
  // drag reports its own end.
  s.Append(DoPath(path, nullptr, true));
  s.AppendInterval(fingerDownDurationAfterMove);
  s.AppendCallback([this, onFingerUp] { FingerUp(onFingerUp); });
  s.OnComplete([onAnimationEndReached] { Run(onAnimationEndReached); });
  s.OnKill([this] { _isHandDragRunning = false; });
  return s;
}

Engine::Sequence AnimatedTutorialHand::DoDragWithFade(const PathArgs& path, const DragTimings& t, Callback onFingerDown,
                                                      Callback onFingerUp, Callback onAnimationEndReached, bool nested) {
  Engine::Sequence s = NewSequence(TweenId_HandDragWithFade, !nested);
  if (!nested) Engine::Tweening::KillTarget(this, TweenId_HandFade);
  s.AppendCallback([this] {
    _isHandDragWithFadeRunning = true;
    SetFingerUp();
  });
  // The fades wrap a complete drag, with a pause showing the raised finger on either side of it.
  // The end callback waits for the fade out.
  s.Append(FadeTween(1, t.fadeInDuration));
  s.AppendInterval(t.fingerUpDurationAfterFadeIn);
  s.Append(DoDrag(path, t.fingerDownDurationBeforeMove, t.fingerDownDurationAfterMove, std::move(onFingerDown),
                  std::move(onFingerUp), nullptr, true));
  s.AppendInterval(t.fingerUpDurationBeforeFadeOut);
  s.Append(FadeTween(0, t.fadeOutDuration));
  s.OnComplete([onAnimationEndReached] { Run(onAnimationEndReached); });
  s.OnKill([this] { _isHandDragWithFadeRunning = false; });
  return s;
}

void AnimatedTutorialHand::AnimateClick(float fingerDownDuration, Callback onFingerDown, Callback onFingerUp,
                                        Callback onAnimationEndReached) {
  // The returned sequence is dropped; from here on the click is controlled through its id or
  // KillAllAnimations.
  DoClick(fingerDownDuration, std::move(onFingerDown), std::move(onFingerUp), std::move(onAnimationEndReached));
}

void AnimatedTutorialHand::AnimateClickWithFade(const ClickWithFadeTimings& timings, Callback onFingerDown,
                                                Callback onFingerUp) {
  DoClickWithFade(timings, std::move(onFingerDown), std::move(onFingerUp));
}

void AnimatedTutorialHand::AnimatePath(const PathArgs& path, Callback onAnimationEndReached) {
  DoPath(path, std::move(onAnimationEndReached));
}

void AnimatedTutorialHand::AnimateDrag(const PathArgs& path, float fingerDownDurationBeforeMove,
                                       float fingerDownDurationAfterMove, Callback onFingerDown, Callback onFingerUp,
                                       Callback onAnimationEndReached) {
  DoDrag(path, fingerDownDurationBeforeMove, fingerDownDurationAfterMove, std::move(onFingerDown),
         std::move(onFingerUp), std::move(onAnimationEndReached));
}

void AnimatedTutorialHand::AnimateDragWithFade(const PathArgs& path, const DragTimings& timings, Callback onFingerDown,
                                               Callback onFingerUp, Callback onAnimationEndReached) {
  DoDragWithFade(path, timings, std::move(onFingerDown), std::move(onFingerUp), std::move(onAnimationEndReached));
}

void AnimatedTutorialHand::AnimateZoom(float duration, Callback onAnimationEndReached) {
  // Only the callback runs in this case; picture, alpha and rotation stay as they are.
  if (duration <= 0) {
    Run(onAnimationEndReached);
    return;
  }
  Engine::Sequence s = NewSequence(TweenId_HandZoom, true);
  // The turn of -5 degrees is added to the current rotation, spread over the whole duration.
  s.Append(Engine::DORotate(_handImage->GetTransform(), {0, 0, -5}, duration, Engine::RotateMode::WorldAxisAdd));
  s.InsertCallback(0, [this] {
    _handImage->SetColor({1, 1, 1, 1});
    // This and the two callbacks below index the zoom sprites 0 to 2, so the list must hold at
    // least three. The template loads exactly that many.
    SetSprite(_fingerScaleSprites[0]);
  });
  // The pictures split the time into thirds: a zoom of 0.9 s changes at about 0.3 s and 0.6 s.
  s.InsertCallback(0.33f * duration, [this] { SetSprite(_fingerScaleSprites[1]); });
  s.InsertCallback(0.67f * duration, [this] { SetSprite(_fingerScaleSprites[2]); });
  s.OnComplete([onAnimationEndReached] { Run(onAnimationEndReached); });
}

// --- loops

void AnimatedTutorialHand::LoopPass(const char* id, bool* runningFlag, std::function<Engine::Sequence()> gesture,
                                    float loopInterval, Callback onAnimationEndReached, Callback onUpdate) {
  // Builds one pass; its completion builds the next. Killing by id is left to the public loop
  // methods, as a pass is created while the previous one is still finishing.
  Engine::Sequence s = NewSequence(id, false);
  s.AppendCallback([runningFlag] { *runningFlag = true; });
  // The gesture is a factory, called once per pass, because a sequence that has been appended
  // belongs to its parent and cannot be used again.
  s.Append(gesture());
  s.AppendInterval(loopInterval);
  s.OnUpdate([onUpdate] { Run(onUpdate); });
  s.OnComplete([this, id, runningFlag, gesture, loopInterval, onAnimationEndReached, onUpdate] {
    // Looked at only when a pass is over, so a requested stop lets the gesture and the interval
    // after it finish. The end callback runs on that stop, not after each pass.
    if (_stopLoopsRequested) {
      Run(onAnimationEndReached);
      _stopLoopsRequested = false;
    } else {
      LoopPass(id, runningFlag, gesture, loopInterval, onAnimationEndReached, onUpdate);
    }
  });
  // Also reached when the loop is killed midway, so neither the running flag nor a pending stop
  // request is left behind.
  s.OnKill([this, runningFlag] {
    *runningFlag = false;
    _stopLoopsRequested = false;
  });
}

void AnimatedTutorialHand::AnimateClickLoop(float fingerDownDuration, float loopInterval, Callback onFingerDown,
                                            Callback onFingerUp, Callback onAnimationEndReached, Callback onUpdate) {
  // Restarting replaces a click loop that is already running; loops with other ids are not
  // touched.
  Engine::Tweening::KillTarget(this, TweenId_HandClickLoop);
  LoopPass(TweenId_HandClickLoop, &_isHandClickLoopRunning,
           [this, fingerDownDuration, onFingerDown, onFingerUp] {
             return DoClick(fingerDownDuration, onFingerDown, onFingerUp, nullptr, true);
           },
           loopInterval, std::move(onAnimationEndReached), std::move(onUpdate));
}

void AnimatedTutorialHand::AnimateClickWithFadeLoop(const ClickWithFadeTimings& timings, float loopInterval,
                                                    Callback onFingerDown, Callback onFingerUp,
                                                    Callback onAnimationEndReached, Callback onUpdate) {
  Engine::Tweening::KillTarget(this, TweenId_HandClickWithFadeLoop);
  LoopPass(TweenId_HandClickWithFadeLoop, &_isHandClickWithFadeLoopRunning,
           [this, timings, onFingerDown, onFingerUp] { return DoClickWithFade(timings, onFingerDown, onFingerUp, true); },
           loopInterval, std::move(onAnimationEndReached), std::move(onUpdate));
}

void AnimatedTutorialHand::AnimateDragLoop(const PathArgs& path, const DragTimings& timings, float loopInterval,
                                           Callback onFingerDown, Callback onFingerUp, Callback onAnimationEndReached,
                                           Callback onUpdate) {
  Engine::Tweening::KillTarget(this, TweenId_HandDragLoop);
  LoopPass(TweenId_HandDragLoop, &_isHandDragLoopRunning,
           [this, path, timings, onFingerDown, onFingerUp] {
             // The loop repeats the drag with fades, so the hand vanishes after each pass and
             // travels back to the start unseen.
             return DoDragWithFade(path, timings, onFingerDown, onFingerUp, nullptr, true);
           },
           loopInterval, std::move(onAnimationEndReached), std::move(onUpdate));
}

// --- control

void AnimatedTutorialHand::StopLoops(bool immediate) {
  if (!immediate) {
    // Only leaves a request, which LoopPass picks up at the end of the current pass.
    _stopLoopsRequested = true;
    return;
  }
  Engine::Tweening::KillTarget(this, TweenId_HandClickLoop);
  Engine::Tweening::KillTarget(this, TweenId_HandClickWithFadeLoop);
  Engine::Tweening::KillTarget(this, TweenId_HandDragLoop);
}

void AnimatedTutorialHand::KillAllAnimations(bool complete) {
  Engine::Tweening::KillTarget(this, complete);
  // A request still pending would otherwise end the next loop after its first pass.
  _stopLoopsRequested = false;
}

bool AnimatedTutorialHand::HasAnimationInProgress(bool alsoCheckIfIsPlaying) const {
  return Engine::Tweening::IsTweening(this, alsoCheckIfIsPlaying);
}

}  // namespace Velmo::Components::Tutorial
