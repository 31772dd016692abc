/*
 * Runs a tutorial highlight: a mask with a hole over the screen, content above it and, if asked
 * for, a hand that clicks at the hole. InitHighlight has to come first, as it picks the masker
 * that layout, sorting, show and hide all use, and creates the hand. Showing and hiding are
 * sequences with the view as target and one shared id, so starting either kills the other. The
 * hand's own gestures have the hand as target and run beside these sequences, which only start
 * them and wait.
 */
#include "ui_components/tutorial/highlight_view_base.h"

#include <algorithm>

#include "engine/render/sorting_layers.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/device/device_utility.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_assets.h"

namespace Velmo::Components::Tutorial {

using UI::Extensions;
using Utility::DeviceUtility;

namespace {
constexpr float kMaskFade = 0.3f;
constexpr float kHandDelay = 0.5f;
// Serves both as the length of the hand's fade and as the wait for it in the sequence, so the two
// stay equal; kHandHide does the same for hiding.
constexpr float kHandShow = 0.5f;
constexpr float kHandHide = 0.3f;
}  // namespace

void ParamViewHighlightBase::ReadHighlightBase(const Engine::AssetReader& r) {
  ReadParamView(r);
  r.Get("HighlightId", HighlightId);
  Assets::Get(r, "SafeAreaPadding", SafeAreaPadding);
  r.Get("MaskColor", MaskColor);
  r.Get("FocusRectSizeRatio", FocusRectSizeRatio);
  r.Get("CanBeClosedOnBackgroundClick", CanBeClosedOnBackgroundClick);
  r.Get("UseSquareMasker", UseSquareMasker);
  r.Get("UseTutorialHand", UseTutorialHand);
  r.Get("TutorialHandRotation", TutorialHandRotation);
}

bool HighlightParts::HasMaskTarget() const { return HighlightDynamicParams().MaskClickTarget != nullptr; }

// Adds the same amount to both sides, taken from the shorter one, and keeps the centre. A 200 by
// 100 rectangle with ratio 1.2 gives g = 20, so it becomes 220 by 120 and its corner moves by -10
// on each axis. A ratio of 1 changes nothing.
Engine::Rect HighlightParts::GrownFocusRect(const Engine::Rect& r, float ratio) {
  const float g = std::min(r.width, r.height) * (ratio - 1);
  return {r.x - g / 2, r.y - g / 2, r.width + g, r.height + g};
}

void HighlightParts::InitHighlight() {
  const ParamViewHighlightBase& p = HighlightParams();
  HighlightViewBaseDynamicParams& d = HighlightDynamicParams();
  _masker = p.UseSquareMasker ? _squareMasker : _roundMasker;
  // The masker not chosen may be absent, but the chosen one is used unchecked from here on and
  // must be set.
  RoundMasker* other = p.UseSquareMasker ? _roundMasker.Get() : _squareMasker.Get();
  if (other) other->GetGameObject().SetActive(false);
  _masker->SetMaskColor(p.MaskColor);
  _masker->SetFocusRect(GrownFocusRect(d.FocusRect, p.FocusRectSizeRatio));
  if (Engine::GameObject* target = d.MaskClickTarget.Get()) {
    _masker->SetTarget(target, [this] {
      // A deferred stop: the hand finishes its current click pass instead of freezing halfway.
      if (AnimatedTutorialHand* hand = _animatedTutorialHand.Get()) hand->StopLoops();
      HighlightEvents()->OnClickMaskTarget(HighlightParams().HighlightId);
    });
  }
  if (p.CanBeClosedOnBackgroundClick) _masker->SetBackgroundClick([this] { OnBackgroundClick(); });
  // The view stays invisible until ShowHighlight sets this alpha back to 1.
  HighlightView().CanvasGroup().SetAlpha(0);
  if (p.UseTutorialHand) {
    AnimatedTutorialHand& hand = AnimatedTutorialHand::Create(&HighlightView());
    // A duration of 0 hides the hand at once, so it cannot be seen before its turn in the show
    // sequence.
    hand.Hide(0);
    _animatedTutorialHand = &hand;
  }
}

void HighlightParts::SetSafeAreaContainerPositionAndSize() {
  const UI::UIUtils::Padding& padding = HighlightParams().SafeAreaPadding;
  const Engine::Rect safe = DeviceUtility::SafeAreaRect();
  const DeviceUtility::Inset inset = DeviceUtility::SafeAreaInset();
  Extensions::SetSize(*_safeAreaContainer, padding.GetPaddedSize(safe.width, safe.height));
  // Margins count from the top left corner and add the device's inset to the padding: an inset of
  // 40 with a top padding of 10 places the container 50 below the top.
  Extensions::MoveToTopMargin(*_safeAreaContainer, inset.top + padding.Top());
  Extensions::MoveToLeftMargin(*_safeAreaContainer, inset.left + padding.Left());
}

void HighlightParts::LayOutHighlight() {
  SetSafeAreaContainerPositionAndSize();
  _masker->SetMaskFullScreen();
  if (AnimatedTutorialHand* hand = _animatedTutorialHand.Get()) {
    const HighlightViewBaseDynamicParams& d = HighlightDynamicParams();
    UI::RectFrame& rect = hand->RectFrame();
    // Anchors at the centre make the position count from the parent's middle, which is also the
    // origin of mask coordinates. Without a position of its own the hand points at the centre of
    // the focus rectangle.
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetAnchoredPosition(d.TutorialHandPosition.value_or(d.FocusRect.Center()));
    rect.SetLocalEulerAngles({0, 0, HighlightParams().TutorialHandRotation});
  }
}

void HighlightParts::SetSorting(int layerID, int order) {
  const std::string& layer = Engine::SortingLayers::IndexToName(layerID);
  _masker->DisplayOver(layer, order, 0);
  _canvas->SetOverrideSorting(true);
  _canvas->SetSortingLayerID(layerID);
  // The steps stack the layers: for order 100 the masker gets 100, the content 105 and the hand
  // 110, so the hand stays on top.
  _canvas->SetSortingOrder(order + 5);
  if (HighlightParams().UseTutorialHand && _animatedTutorialHand) _animatedTutorialHand->SetSortingLayer(layer, order + 10);
}

Engine::Sequence HighlightParts::ShowHighlight(std::function<void()> onAnimationReachedEnd) {
  UI::UIView& view = HighlightView();
  Engine::Tweening::KillTarget(Engine::TweenTarget(&view), TweenIdHighlightShowHide);
  // The masker is made transparent before it is activated, so it does not flash at full strength
  // before the fade.
  _masker->SetAlpha(0);
  _masker->GetGameObject().SetActive(true);
  view.CanvasGroup().SetAlpha(1);
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetTarget(Engine::TweenTarget(&view)).SetId(TweenIdHighlightShowHide).SetLink(view.GetGameObject());
  sequence.Append(_masker->FadeIn(kMaskFade));
  sequence.Join(Engine::DOFade(*_contentCanvasGroup, 1, kMaskFade));
  if (_animatedTutorialHand) {
    // The callbacks run later, when the hand may already be gone, so they hold a reference and
    // test it each time.
    Engine::Ref<AnimatedTutorialHand> hand = _animatedTutorialHand;
    sequence.AppendInterval(kHandDelay);
    sequence.AppendCallback([hand] {
      if (hand) hand->Show(kHandShow);
    });
    // Show starts a separate tween that the sequence does not wait for; this interval holds the
    // clicks back until the hand is visible.
    sequence.AppendInterval(kHandShow);
    sequence.AppendCallback([hand] {
      if (hand) hand->AnimateClickLoop(0.35f, 1.45f);
    });
  }
  sequence.OnComplete([onAnimationReachedEnd = std::move(onAnimationReachedEnd)] {
    if (onAnimationReachedEnd) onAnimationReachedEnd();
  });
  return sequence;
}

// Mask and content fade together for 0.3, then the hand for another 0.3, and only then is the
// masker switched off and the view made transparent. Switching off earlier would cut the hand's
// fade short.
Engine::Sequence HighlightParts::HideHighlight(std::function<void()> onAnimationReachedEnd) {
  UI::UIView& view = HighlightView();
  Engine::Tweening::KillTarget(Engine::TweenTarget(&view), TweenIdHighlightShowHide);
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetTarget(Engine::TweenTarget(&view)).SetId(TweenIdHighlightShowHide).SetLink(view.GetGameObject());
  sequence.Append(_masker->FadeOut(kMaskFade));
  sequence.Join(Engine::DOFade(*_contentCanvasGroup, 0, kMaskFade));
  if (_animatedTutorialHand) {
    Engine::Ref<AnimatedTutorialHand> hand = _animatedTutorialHand;
    sequence.AppendCallback([hand] {
      if (hand) hand->Hide(kHandHide);
    });
    sequence.AppendInterval(kHandHide);
  }
  Engine::Ref<RoundMasker> masker = _masker;
  Engine::Ref<UI::UIView> self(&view);
  sequence.AppendCallback([masker, self] {
    if (masker) masker->GetGameObject().SetActive(false);
    if (self) self->CanvasGroup().SetAlpha(0);
  });
  sequence.OnComplete([this, self, onAnimationReachedEnd = std::move(onAnimationReachedEnd)] {
    // Tests the view before anything is read through this, since the view may have been destroyed
    // in the meantime.
    if (!self) return;
    if (AnimatedTutorialHand* hand = _animatedTutorialHand.Get()) {
      hand->SelfDestroy(&HighlightView());
      // With the field cleared, the other methods here skip their hand steps.
      _animatedTutorialHand = nullptr;
    }
    // The order of notice is the caller's callback, then the one in the dynamic parameters, then
    // the event with the highlight's id.
    if (onAnimationReachedEnd) onAnimationReachedEnd();
    if (HighlightDynamicParams().OnHideAnimationEnded) HighlightDynamicParams().OnHideAnimationEnded();
    HighlightEvents()->OnHideHighlightCompleted(HighlightParams().HighlightId);
  });
  return sequence;
}

void HighlightParts::HideTutorialHand(std::function<void()> onAnimationReachedEnd) {
  if (AnimatedTutorialHand* hand = _animatedTutorialHand.Get()) {
    // Ends a running click loop first, so no gesture changes the hand while it fades. The callback
    // is handed to the fade, so it needs a hand to run.
    hand->KillAllAnimations();
    hand->Hide(kHandHide, std::move(onAnimationReachedEnd));
  }
}

// These three reach only tweens whose target is the view, such as the show and hide sequences; the
// hand's gestures are not among them.
void HighlightParts::KillAllAnimations() { Engine::Tweening::KillTarget(Engine::TweenTarget(&HighlightView())); }
void HighlightParts::PauseAnimations() { Engine::Tweening::PauseTarget(Engine::TweenTarget(&HighlightView())); }
void HighlightParts::PlayAnimations() { Engine::Tweening::PlayTarget(Engine::TweenTarget(&HighlightView())); }

void HighlightParts::DestroyAnimations() {
  // Deactivating the view also disables the hand below it, which pauses the gestures that the kill
  // does not reach.
  HighlightView().GetGameObject().SetActive(false);
  KillAllAnimations();
}

}  // namespace Velmo::Components::Tutorial
