#pragma once
// AnimatedTutorialHand: a pointing hand that mimes gestures over the interface: fades, clicks,
// paths, drags, a pinch zoom and loops of them. Every animation is a tween sequence with the
// hand as its target, an id starting with "Hand_", and a link to the hand's object (destroying
// it kills them; disabling it pauses them until it is enabled again). Starting an animation
// kills the running one with its id first; a kill runs the sequence's kill step (clearing its
// running flag) but not its end callback. Loops run pass after pass until StopLoops: a deferred
// stop ends the loop after the current pass with its end callback, an immediate one kills it.
// Gestures nested in another (the click of a click with fade, the drag of a drag loop) are
// built without killing anything, so a running loop never loses a part of its pass.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_types.h"
#include "engine/ui/image.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Components::Tutorial {

// The path of a path or drag gesture.
struct HandPathArgs {
  std::vector<Engine::Vector3> path;  // world points
  float duration = 1;
  Engine::Ease ease = Engine::Ease::Linear;
  std::optional<Engine::EaseFunction> curve;  // used instead of the ease when set
  Engine::PathType type = Engine::PathType::Linear;
  Engine::PathMode mode = Engine::PathMode::Full3D;
};
struct HandDragTimings {
  float fadeInDuration = 0.3f;
  float fadeOutDuration = 0.3f;
  float fingerDownDurationBeforeMove = 0.5f;
  float fingerDownDurationAfterMove = 0;
  float fingerUpDurationAfterFadeIn = 0;
  float fingerUpDurationBeforeFadeOut = 0.1f;
};
struct HandClickWithFadeTimings {
  float fadeInDuration = 0.3f;
  float fadeOutDuration = 0.3f;
  float fingerDownDelay = 0.2f;
  float fingerDownDuration = 0.2f;
  float fingerUpDuration = 0.2f;
};

class AnimatedTutorialHand : public UI::UIView {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* TweenId_HandFade = "Hand_Fade";
  static constexpr const char* TweenId_HandShow = "Hand_Show";
  static constexpr const char* TweenId_HandHide = "Hand_Hide";
  static constexpr const char* TweenId_HandPath = "Hand_Path";
  static constexpr const char* TweenId_HandZoom = "Hand_Zoom";
  static constexpr const char* TweenId_HandDrag = "Hand_Drag";
  static constexpr const char* TweenId_HandDragWithFade = "Hand_DragWithFade";
  static constexpr const char* TweenId_HandDragLoop = "Hand_DragLoop";
  static constexpr const char* TweenId_HandClick = "Hand_Click";
  static constexpr const char* TweenId_HandClickLoop = "Hand_ClickLoop";
  static constexpr const char* TweenId_HandClickWithFade = "Hand_ClickWithFade";
  static constexpr const char* TweenId_HandClickWithFadeLoop = "Hand_ClickWithFadeLoop";

  // Template fields.
  std::shared_ptr<Engine::Sprite> _fingerUpSprite;
  std::shared_ptr<Engine::Sprite> _fingerDownSprite;
  std::vector<std::shared_ptr<Engine::Sprite>> _fingerScaleSprites;  // the three zoom frames
  Engine::Ref<Engine::UI::Image> _handImage;
  float _spriteScale = 1;
  std::string _clickDownAudioEventId;
  std::string _clickUpAudioEventId;

  using PathArgs = HandPathArgs;
  using DragTimings = HandDragTimings;
  using ClickWithFadeTimings = HandClickWithFadeTimings;

  // From `customTemplate` when given, else from the template "AnimatedTutorialHand"; added to
  // `andAddSubViewTo` when given.
  static AnimatedTutorialHand& Create(UI::UIView* andAddSubViewTo = nullptr, const std::string& customTemplate = "");
  void SelfDestroy(UI::UIView* andRemoveSubViewFrom = nullptr);

  void Init() override;

  void Show(float duration = 0.3f, Callback onAnimationEndReached = nullptr);
  void Hide(float duration = 0.3f, Callback onAnimationEndReached = nullptr);
  void SetPosition(Engine::Vector3 pos);
  void SetSortingLayer(const std::string& sortingLayerName, int orderInLayer);
  void SetLossyScale(float scale);
  void SetFingerUp() { SetSprite(_fingerUpSprite); }
  void SetFingerDown() { SetSprite(_fingerDownSprite); }
  void SetSprite(const std::shared_ptr<Engine::Sprite>& sprite);

  void AnimateClick(float fingerDownDuration, Callback onFingerDown = nullptr, Callback onFingerUp = nullptr,
                    Callback onAnimationEndReached = nullptr);
  void AnimateClickLoop(float fingerDownDuration, float loopInterval, Callback onFingerDown = nullptr,
                        Callback onFingerUp = nullptr, Callback onAnimationEndReached = nullptr, Callback onUpdate = nullptr);
  void AnimateClickWithFade(const ClickWithFadeTimings& timings, Callback onFingerDown = nullptr,
                            Callback onFingerUp = nullptr);
  void AnimateClickWithFadeLoop(const ClickWithFadeTimings& timings, float loopInterval, Callback onFingerDown = nullptr,
                                Callback onFingerUp = nullptr, Callback onAnimationEndReached = nullptr,
                                Callback onUpdate = nullptr);
  void AnimatePath(const PathArgs& path, Callback onAnimationEndReached = nullptr);
  void AnimateDrag(const PathArgs& path, float fingerDownDurationBeforeMove = 0.5f, float fingerDownDurationAfterMove = 0,
                   Callback onFingerDown = nullptr, Callback onFingerUp = nullptr,
                   Callback onAnimationEndReached = nullptr);
  void AnimateDragWithFade(const PathArgs& path, const DragTimings& timings = {}, Callback onFingerDown = nullptr,
                           Callback onFingerUp = nullptr, Callback onAnimationEndReached = nullptr);
  void AnimateDragLoop(const PathArgs& path, const DragTimings& timings = {}, float loopInterval = 0,
                       Callback onFingerDown = nullptr, Callback onFingerUp = nullptr,
                       Callback onAnimationEndReached = nullptr, Callback onUpdate = nullptr);
  void AnimateZoom(float duration = 0.3f, Callback onAnimationEndReached = nullptr);

  void StopLoops(bool immediate = false);
  void KillAllAnimations(bool complete = false);
  bool HasAnimationInProgress(bool alsoCheckIfIsPlaying = true) const;

  bool IsDragging() const { return _isHandDragRunning || _isHandDragWithFadeRunning || _isHandDragLoopRunning; }
  bool IsClicking() const {
    return _isHandClickRunning || _isHandClickWithFadeRunning || _isHandClickLoopRunning ||
           _isHandClickWithFadeLoopRunning;
  }
  bool StopLoopsRequested() const { return _stopLoopsRequested; }

  // The base view's activation of dependent objects does not run for the hand.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The builders, returning their sequence so that gestures can nest them.
  Engine::Tween DoFade(float alpha, float duration);
  Engine::Sequence DoClick(float fingerDownDuration, Callback onFingerDown, Callback onFingerUp,
                           Callback onAnimationEndReached, bool nested = false);
  Engine::Sequence DoClickWithFade(const ClickWithFadeTimings& timings, Callback onFingerDown, Callback onFingerUp,
                                   bool nested = false);
  Engine::Tween DoPath(const PathArgs& path, Callback onAnimationEndReached, bool nested = false);
  Engine::Sequence DoDrag(const PathArgs& path, float fingerDownDurationBeforeMove, float fingerDownDurationAfterMove,
                          Callback onFingerDown, Callback onFingerUp, Callback onAnimationEndReached, bool nested = false);
  Engine::Sequence DoDragWithFade(const PathArgs& path, const DragTimings& timings, Callback onFingerDown,
                                  Callback onFingerUp, Callback onAnimationEndReached, bool nested = false);

 private:
  Engine::Tween FadeTween(float alpha, float duration);
  Engine::Sequence NewSequence(const char* id, bool killFirst);
  void FingerDown(const Callback& onFingerDown);
  void FingerUp(const Callback& onFingerUp);
  // Show and Hide: kill both, then fade (at once for a duration of 0).
  void Fade(const char* id, float alpha, float duration, Callback onEnd);
  // One pass of a loop: the gesture, then the interval; the next pass follows at its end.
  void LoopPass(const char* id, bool* runningFlag, std::function<Engine::Sequence()> gesture, float loopInterval,
                Callback onAnimationEndReached, Callback onUpdate);

  bool _stopLoopsRequested = false;
  bool _isHandDragRunning = false;
  bool _isHandDragWithFadeRunning = false;
  bool _isHandDragLoopRunning = false;
  bool _isHandClickRunning = false;
  bool _isHandClickWithFadeRunning = false;
  bool _isHandClickLoopRunning = false;
  bool _isHandClickWithFadeLoopRunning = false;
};

}  // namespace Velmo::Components::Tutorial
