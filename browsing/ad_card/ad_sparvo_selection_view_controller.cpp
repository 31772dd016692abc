/*
 * Joins the card's view to launching, sizing and the show and hide animations. ViewDidLoad creates
 * the view, gives it the level and routes its button to LaunchFromButton, which starts the level
 * with that button as loading indicator. The constructor installs the two fades; with a parent
 * transition they add the card's fade to the sequence from AnimatePresentation, otherwise Fade
 * does the work alone. In both cases the callback reports the end of the animation, also when
 * there is no view to animate.
 */
#include "browsing/ad_card/ad_sparvo_selection_view_controller.h"

#include <algorithm>
#include <cmath>

#include "browsing/cells/loadable_button.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "foundation/config/layout_facade.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Sparvo {

AdSparvoSelectionViewController::AdSparvoSelectionViewController(std::shared_ptr<ByNumbers> byNumbers,
                                                                 std::optional<CellTransitionData> transitionData)
    : byNumbers(std::move(byNumbers)), parentTransitionData(std::move(transitionData)) {
  // The controller supplies its own animations and is its own delegate, so the blurred
  // presentation below comes from PresentationController of this same object.
  hideAnimation = [this](Callback callback) { FadeOutHideAnimation(std::move(callback)); };
  showAnimation = [this](Callback callback) { FadeInShowAnimation(std::move(callback)); };
  transitioningDelegate = this;
}

std::shared_ptr<UI::PresentationController> AdSparvoSelectionViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  return std::make_shared<UI::BlurPresentationController>(presented, presenting);
}

void AdSparvoSelectionViewController::ViewDidLoad() {
  SparvoLauncherUIViewController::ViewDidLoad();
  MainView().SetBackgroundActive(false);
  auto& created = UI::UIFactory::Create<AdSparvoSelectionView>(nullptr);
  created.SetData(byNumbers);
  created.TopButtonClicked.Subscribe([this](UI::VelmoButton& button) { LaunchFromButton(button); });
  AddSubView(created);
  // The view must be stored before ComputeItemSize, which returns at once without it and would
  // leave the width at 0.
  view = &created;
  ComputeItemSize();
}

void AdSparvoSelectionViewController::ComputeItemSize() {
  if (!view) return;
  const Engine::Vector2 size = MainView().RectFrame().Size();
  // Taking the shorter side gives the same card in portrait and landscape: 1000 by 600 with a
  // ratio of 0.5 gives 300 either way. Rounding down keeps the width whole.
  view->SetWidth(std::floor(std::min(size.x, size.y) * Facade::sparvoSelectionConfig().itemRelativeWidth()));
}

void AdSparvoSelectionViewController::ViewWillAppear() {
  SparvoLauncherUIViewController::ViewWillAppear();
  // Only the first appearance sets the data again; coming back to the card later does not reload
  // the preview.
  if (isInitialized) return;
  isInitialized = true;
  if (view) view->SetData(byNumbers);
}

void AdSparvoSelectionViewController::LaunchFromButton(UI::VelmoButton& button) {
  Start(byNumbers, false, false, std::nullopt, std::make_shared<LoadableButton>(button), false, nullptr, nullptr, nullptr,
        true);
}

void AdSparvoSelectionViewController::QuitGameViewController(GameViewController& gvc, const std::shared_ptr<Creation>& creation) {
  // The quit callback runs before the dismissal, while the card is still presented, and may be
  // empty.
  if (onGameViewControllerQuit) onGameViewControllerQuit(gvc, creation);
  // The game screen and the card go together.
  if (auto presenter = presentingViewController()) presenter->Dismiss(true);
}

// Both ways take the hide duration. With a parent transition the picture flies between the cell
// and the card while the card fades over the flight's second half (in) or first half (out).
void AdSparvoSelectionViewController::FadeInShowAnimation(Callback callback) {
  const float d = HideAnimationDuration();
  if (!view) {
    if (callback) callback();
    return;
  }
  // The card starts invisible, so it does not show at its place before the picture arrives.
  view->CanvasGroup().SetAlpha(0);
  if (!parentTransitionData) return Fade(1, d, std::move(callback));
  // The card's rectangle is read here as the flight's target, so the layout must be done by now.
  // With d = 0.25 the fade begins at 0.125 and lasts 0.125, ending together with the flight.
  AnimatePresentation(d, parentTransitionData, view->TransitionData(), std::move(callback))
      .Insert(d / 2, Engine::DOFade(view->CanvasGroup(), 1, d / 2));
}

void AdSparvoSelectionViewController::FadeOutHideAnimation(Callback callback) {
  const float d = HideAnimationDuration();
  if (!view) {
    if (callback) callback();
    return;
  }
  view->CanvasGroup().SetAlpha(1);
  if (!parentTransitionData) return Fade(0, d, std::move(callback));
  // The ends are swapped against the way in: the picture leaves the card and lands on the cell's
  // stored rectangle.
  AnimatePresentation(d, view->TransitionData(), parentTransitionData, std::move(callback))
      .Insert(0, Engine::DOFade(view->CanvasGroup(), 0, d / 2));
}

// Both callers have already returned when there is no view, so it is used here without a test.
void AdSparvoSelectionViewController::Fade(float to, float duration, Callback callback) {
  Engine::DOFade(view->CanvasGroup(), to, duration).SetLink(MainView().GetGameObject()).OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

}  // namespace Velmo::Sparvo
