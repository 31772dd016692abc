/*
 * Shows an artwork's level cards as an overlay with a free-creation button, and animates the
 * overlay in and out. The constructor plugs the animations and the presentation into the base
 * controller, ViewDidLoad adds the bottom view, and SetLayout keeps that view in step with the
 * card width. The optional transition data given at construction decides in both directions
 * between a picture flight and a plain fade. The carousel and the bottom view fade together in
 * either case.
 */
#include "browsing/levels/multiple_sparvo_selection_view_controller.h"

#include <algorithm>
#include <cmath>

#include "browsing/cells/loadable_button.h"
#include "data/rows/drawing.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "services/analytics/analytics_description_context.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Sparvo {

using Analytics::AnalyticsDescriptionContext;

MultipleSparvoSelectionViewController::MultipleSparvoSelectionViewController(std::shared_ptr<Velmo::Sparvo::Drawing> drawingValue,
                                                                             std::optional<CellTransitionData> transitionData,
                                                                             GameViewControllerQuitCallback onQuit)
    : BaseMultipleSparvoSelectionViewController(std::move(drawingValue), std::move(onQuit)),
      parentTransitionData(std::move(transitionData)) {
  // Both animations capture this controller by plain pointer, so they must not be run after it is
  // gone.
  hideAnimation = [this](Callback callback) { FadeOutHideAnimation(std::move(callback)); };
  showAnimation = [this](Callback callback) { FadeInShowAnimation(std::move(callback)); };
  // Makes this object the one asked for the presentation, which is how the blur controller below
  // comes into use.
  transitioningDelegate = this;
}

std::shared_ptr<UI::PresentationController> MultipleSparvoSelectionViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  return std::make_shared<UI::BlurPresentationController>(presented, presenting);
}

void MultipleSparvoSelectionViewController::ViewDidLoad() {
  BaseMultipleSparvoSelectionViewController::ViewDidLoad();
  // An opaque background would cover the blurred screen behind the cards.
  MainView().SetBackgroundActive(false);
  auto& bottom = UI::UIFactory::Create<BottomButtonCreationView>(nullptr);
  bottom.OnCreationButtonClick = [this](UI::VelmoButton& button) { StartFreeSparvo(button); };
  AddSubView(bottom);
  buttonCreationView = &bottom;
  // Registered for the life of the view; ViewWillUnload takes it off again.
  AnalyticsDescriptionContext::Register(
      std::make_shared<AnalyticsDescriptionContext::CategoryContext>(kAnalyticsContextId, drawing->category));
}

void MultipleSparvoSelectionViewController::SetLayout() {
  BaseMultipleSparvoSelectionViewController::SetLayout();
  // The bottom view does not exist until ViewDidLoad has created it.
  if (!buttonCreationView) return;
  // The limit goes in before the view's own layout, which keeps the button no wider than a card.
  buttonCreationView->SetMaxButtonWidth(itemSize.x);
  buttonCreationView->SetLayout();
}

void MultipleSparvoSelectionViewController::ViewWillAppear() {
  if (creationDidChange && buttonCreationView) buttonCreationView->SetLayoutFromData();
  BaseMultipleSparvoSelectionViewController::ViewWillAppear();
}

void MultipleSparvoSelectionViewController::ViewWillUnload() {
  BaseMultipleSparvoSelectionViewController::ViewWillUnload();
  // Counterpart of the registration in ViewDidLoad; without it the artwork's category would stay
  // registered after the screen is unloaded.
  AnalyticsDescriptionContext::UnregisterUntil<AnalyticsDescriptionContext::CategoryContext>();
}

// The shorter side sets the width, so turning the screen does not change it: 390 x 844 and 844 x
// 390 with a relative width of 0.75 both give 292, rounded down from 292.5. The height follows
// from that rounded width.
void MultipleSparvoSelectionViewController::ComputeItemSize() {
  const Engine::Vector2 size = MainView().RectFrame().Size();
  const float width = std::floor(std::min(size.x, size.y) * Facade::sparvoSelectionConfig().itemRelativeWidth());
  itemSize = {width, MultipleSparvoSelectionCollectionViewCell::ComputeItemHeight(width, cellConfig.NoRestartLayout)};
}

void MultipleSparvoSelectionViewController::StartFreeSparvo(UI::VelmoButton& button) {
  Utility::DeviceUtility::PlayHapticFeedback(Utility::DeviceUtility::HapticBehavior::Down);
  // The transition data comes from the card at lastIndex, although the tap was on the bottom
  // button.
  Start(drawing, TransitionDataFor(lastIndex), std::make_shared<LoadableButton>(button), false, nullptr, nullptr, nullptr, true);
}

// Both ways take the hide duration. With a parent transition the picture flies between the cell
// and the card while the cards fade over the flight's second half (in) or first half (out).
void MultipleSparvoSelectionViewController::FadeInShowAnimation(Callback callback) {
  const float d = HideAnimationDuration();
  // Made invisible before either path starts, so the cards do not show at full strength ahead of
  // their fade.
  for (UI::UIView* view : {static_cast<UI::UIView*>(Carousel()), static_cast<UI::UIView*>(BottomView())})
    if (view) view->CanvasGroup().SetAlpha(0);
  // The callback is moved into exactly one of the two animations.
  if (!parentTransitionData) return Fade(1, d, std::move(callback));
  auto sequence = AnimatePresentation(d, parentTransitionData, TransitionDataFor(lastIndex), std::move(callback));
  // With a duration of 0.25 the fade starts at 0.125 and lasts 0.125, so it ends together with the
  // flight.
  for (UI::UIView* view : {static_cast<UI::UIView*>(Carousel()), static_cast<UI::UIView*>(BottomView())})
    if (view) sequence.Insert(d / 2, Engine::DOFade(view->CanvasGroup(), 1, d / 2));
}

void MultipleSparvoSelectionViewController::FadeOutHideAnimation(Callback callback) {
  AudioManagerExtensions::Play(AudioEventID::TickOff, 0, 1);
  const float d = HideAnimationDuration();
  // Starts the fade from full opacity even if the opening animation had not finished.
  for (UI::UIView* view : {static_cast<UI::UIView*>(Carousel()), static_cast<UI::UIView*>(BottomView())})
    if (view) view->CanvasGroup().SetAlpha(1);
  if (!parentTransitionData) return Fade(0, d, std::move(callback));
  // Same call as on opening with the two ends swapped, so the picture flies from the card back to
  // the cell.
  auto sequence = AnimatePresentation(d, TransitionDataFor(lastIndex), parentTransitionData, std::move(callback));
  for (UI::UIView* view : {static_cast<UI::UIView*>(Carousel()), static_cast<UI::UIView*>(BottomView())})
    if (view) sequence.Insert(0, Engine::DOFade(view->CanvasGroup(), 0, d / 2));
}

// Fades both views in parallel from whatever alpha they have now, which is why the callers set the
// starting alpha first. An empty callback is allowed.
void MultipleSparvoSelectionViewController::Fade(float to, float duration, Callback callback) {
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  // Ties the sequence to the view's object, so that it does not go on running after that object is
  // destroyed.
  sequence.SetLink(MainView().GetGameObject());
  for (UI::UIView* view : {static_cast<UI::UIView*>(Carousel()), static_cast<UI::UIView*>(BottomView())})
    if (view) sequence.Insert(0, Engine::DOFade(view->CanvasGroup(), to, duration));
  sequence.AppendInterval(0);
  sequence.OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

}  // namespace Velmo::Sparvo
