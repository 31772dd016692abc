/*
 * Connects the card of the next artwork to the two flow callbacks. Loading hands the view its
 * level and makes this controller its delegate, so the card's choices come back here. Validating
 * starts the level without calling either callback; which of them runs is settled when the game
 * screen is left, by the creation it hands back. Cancelling ends the flow at once.
 */
#include "browsing/popups/flow_sparvo_selection_view_controller.h"

#include "browsing/cells/loadable_button.h"
#include "data/rows/creation.h"
#include "services/analytics/analytics_description_context.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Sparvo {

using Analytics::AnalyticsDescriptionContext;

FlowSparvoSelectionViewController::FlowSparvoSelectionViewController(std::shared_ptr<ByNumbers> byNumbers,
                                                                     std::function<void()> enableFlow,
                                                                     std::function<void()> stopFlow)
    : byNumbers(std::move(byNumbers)), enableFlow(std::move(enableFlow)), stopFlow(std::move(stopFlow)) {
  // Makes the presentation code ask this object for its presentation controller, which is how the
  // blur below gets used.
  transitioningDelegate = this;
}

std::shared_ptr<UI::PresentationController> FlowSparvoSelectionViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  auto blur = std::make_shared<UI::BlurPresentationController>(presented, presenting);
  blur->SetBackgroundInteractions(false, false);
  return blur;
}

void FlowSparvoSelectionViewController::ViewDidLoad() {
  SparvoLauncherUIViewController::ViewDidLoad();
  MainView().SetBackgroundActive(false);
  auto& created = UI::UIFactory::Create<FlowSparvoSelectionView>(nullptr);
  created.selectionDelegate = this;
  created.SetByNumbers(byNumbers);
  AddSubView(created);
  view = &created;
  AnalyticsDescriptionContext::Register(std::make_shared<AnalyticsDescriptionContext::RootContext>(
      kAnalyticsContextId, AnalyticsDescriptionContext::RootContextType::Flow));
}

void FlowSparvoSelectionViewController::ViewWillUnload() {
  SparvoLauncherUIViewController::ViewWillUnload();
  // Counterpart of the Register in ViewDidLoad, so the flow's root context does not outlive the
  // popup.
  AnalyticsDescriptionContext::UnregisterUntil<AnalyticsDescriptionContext::RootContext>();
}

void FlowSparvoSelectionViewController::Validate(UI::VelmoButton& button) {
  // Without a view there is no picture to start the transition from, so the launch gets nullopt
  // instead of the card's rectangle and texture.
  Start(byNumbers, false, true, view ? std::optional(view->TransitionData()) : std::nullopt,
        std::make_shared<LoadableButton>(button), false, nullptr, nullptr, nullptr, true);
}

void FlowSparvoSelectionViewController::Cancel() {
  if (stopFlow) stopFlow();
  Dismiss(true);
}

void FlowSparvoSelectionViewController::QuitGameViewController(GameViewController&, const std::shared_ptr<Creation>& creation) {
  // A null creation counts as not completed and stops the flow.
  const auto& next = creation && creation->IsCompleted() ? enableFlow : stopFlow;
  if (next) next();
  // The game screen and this popup go together.
  if (auto presenter = presentingViewController()) presenter->Dismiss(true);
}

}  // namespace Velmo::Sparvo
