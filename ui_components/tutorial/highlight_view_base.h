#pragma once
// Highlights: a mask over the whole screen but a hole around one target control, touches
// passed only to that target, an optional close on a background tap, an optional tutorial hand
// tapping the target, and content of their own above the mask. HighlightViewBase holds what the
// three views share; they differ in their content (none, texts, an image with a text).
//
// Sorting: the mask at the given order, the view's content 5 above, the hand 10 above. Show
// fades the mask in (0.3 s) with the content, then shows the hand and starts its tapping (1.3 s
// in all with a hand); Hide lets the target go at once and fades everything out (0.3 s, 0.6 s
// with a hand), destroys the hand and tells the handler. The view's tweens pause while it is
// disabled and die, uncompleted, with it.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "ui/typed_views/padding.h"
#include "ui/typed_views/view_t.h"
#include "ui_components/tutorial/animated_tutorial_hand.h"
#include "ui_components/tutorial/round_masker.h"

namespace Velmo::Components::Tutorial {

class ParamViewHighlightBase : public UI::ParamView {
 public:
  std::string HighlightId;
  UI::UIUtils::Padding SafeAreaPadding;
  Engine::Color MaskColor{0, 0, 0, 0.9f};
  float FocusRectSizeRatio = 1;
  bool CanBeClosedOnBackgroundClick = false;
  bool UseSquareMasker = false;
  bool UseTutorialHand = false;
  float TutorialHandRotation = 0;

 protected:
  void ReadHighlightBase(const Engine::AssetReader& r);
};

class HighlightViewBaseDynamicParams : public UI::DynamicParams {
 public:
  Engine::Rect FocusRect;  // mask coordinates (FocusHighlight::MaskRect)
  Engine::Ref<Engine::GameObject> MaskClickTarget;
  std::function<void()> OnHideAnimationEnded;
  std::optional<Engine::Vector2> TutorialHandPosition;
};

class IHighlightViewBaseEvents : public virtual UI::IViewTEvents {
 public:
  virtual void OnClickMaskTarget(const std::string& highlightId) = 0;
  virtual void OnHideHighlightCompleted(const std::string& highlightId) = 0;
};

// The parts and the behaviour shared by every highlight type.
class HighlightParts {
 public:
  static constexpr const char* TweenIdHighlightShowHide = "Highlight_ShowHide";

  Engine::Ref<Engine::UI::Canvas> _canvas;
  Engine::Ref<RoundMasker> _squareMasker;
  Engine::Ref<RoundMasker> _roundMasker;
  Engine::Ref<Engine::UI::CanvasGroup> _contentCanvasGroup;
  Engine::Ref<UI::RectFrame> _safeAreaContainer;

  RoundMasker* Masker() const { return _masker.Get(); }
  AnimatedTutorialHand* TutorialHand() const { return _animatedTutorialHand.Get(); }
  bool HasMaskTarget() const;
  // The focus rectangle grown by min(w, h) x (FocusRectSizeRatio - 1) about its centre.
  static Engine::Rect GrownFocusRect(const Engine::Rect& focusRect, float ratio);

  void SetSorting(int layerID, int order);
  void HideTutorialHand(std::function<void()> onAnimationReachedEnd);
  void SetSafeAreaContainerPositionAndSize();
  // Kills every tween whose target is the view, without completing it.
  void KillAllAnimations();

 protected:
  virtual ~HighlightParts() = default;
  virtual const ParamViewHighlightBase& HighlightParams() const = 0;
  virtual HighlightViewBaseDynamicParams& HighlightDynamicParams() const = 0;
  virtual IHighlightViewBaseEvents* HighlightEvents() const = 0;
  virtual UI::UIView& HighlightView() = 0;
  virtual void OnBackgroundClick() = 0;

  void InitHighlight();
  void LayOutHighlight();
  Engine::Sequence ShowHighlight(std::function<void()> onAnimationReachedEnd);
  Engine::Sequence HideHighlight(std::function<void()> onAnimationReachedEnd);
  void PauseAnimations();
  void PlayAnimations();
  void DestroyAnimations();

  Engine::Ref<RoundMasker> _masker;
  Engine::Ref<AnimatedTutorialHand> _animatedTutorialHand;
};

template <class P, class D, class I>
class HighlightViewBase : public UI::ViewTDyn<P, D, I>, public HighlightParts {
  static_assert(std::is_base_of_v<ParamViewHighlightBase, P>);
  static_assert(std::is_base_of_v<HighlightViewBaseDynamicParams, D>);
  static_assert(std::is_base_of_v<IHighlightViewBaseEvents, I>);

 public:
  void Init() override {
    UI::UIView::Init();
    InitHighlight();
  }
  void SetLayout() override { LayOutHighlight(); }
  virtual Engine::Sequence Show(std::function<void()> onAnimationReachedEnd = nullptr) {
    return ShowHighlight(std::move(onAnimationReachedEnd));
  }
  virtual Engine::Sequence Hide(std::function<void()> onAnimationReachedEnd = nullptr) {
    return HideHighlight(std::move(onAnimationReachedEnd));
  }

  // In place of the base view's own: pause, resume, and a destruction without completions.
  void OnEnable() override { PlayAnimations(); }
  void OnDisable() override { PauseAnimations(); }
  void OnDestroy() override { DestroyAnimations(); }

 protected:
  const ParamViewHighlightBase& HighlightParams() const override { return *this->Params(); }
  HighlightViewBaseDynamicParams& HighlightDynamicParams() const override { return *this->DynamicParams(); }
  IHighlightViewBaseEvents* HighlightEvents() const override { return this->EventsHandler(); }
  UI::UIView& HighlightView() override { return *this; }
  void OnBackgroundClick() override { Hide(); }
};

}  // namespace Velmo::Components::Tutorial
