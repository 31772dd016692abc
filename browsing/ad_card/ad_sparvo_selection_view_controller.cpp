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
  view = &created;
  ComputeItemSize();
}

void AdSparvoSelectionViewController::ComputeItemSize() {
  if (!view) return;
  const Engine::Vector2 size = MainView().RectFrame().Size();
  view->SetWidth(std::floor(std::min(size.x, size.y) * Facade::sparvoSelectionConfig().itemRelativeWidth()));
}

void AdSparvoSelectionViewController::ViewWillAppear() {
  SparvoLauncherUIViewController::ViewWillAppear();
  if (isInitialized) return;
  isInitialized = true;
  if (view) view->SetData(byNumbers);
}

void AdSparvoSelectionViewController::LaunchFromButton(UI::VelmoButton& button) {
  Start(byNumbers, false, false, std::nullopt, std::make_shared<LoadableButton>(button), false, nullptr, nullptr, nullptr,
        true);
}

void AdSparvoSelectionViewController::QuitGameViewController(GameViewController& gvc, const std::shared_ptr<Creation>& creation) {
  if (onGameViewControllerQuit) onGameViewControllerQuit(gvc, creation);
  // The game screen and the card go together.
  if (auto presenter = presentingViewController()) presenter->Dismiss(true);
}

// Both ways use the hide duration.
void AdSparvoSelectionViewController::FadeInShowAnimation(Callback callback) { Fade(0, 1, std::move(callback)); }

void AdSparvoSelectionViewController::FadeOutHideAnimation(Callback callback) { Fade(1, 0, std::move(callback)); }

void AdSparvoSelectionViewController::Fade(float from, float to, Callback callback) {
  if (!view) {
    if (callback) callback();
    return;
  }
  Engine::UI::CanvasGroup& group = view->CanvasGroup();
  group.SetAlpha(from);
  Engine::DOFade(group, to, HideAnimationDuration()).SetLink(MainView().GetGameObject()).OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

}  // namespace Velmo::Sparvo
