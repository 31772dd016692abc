/*
 * Runs the transition between two controllers in a fixed order, split into a part before the
 * animation and a part in its completion callback. Present and Dismiss call the virtual start and
 * end hooks, where subclasses add their backdrop work. The links between the controllers are set
 * in the first hook of Present and cleared in the last hook of Dismiss.
 */
#include "ui/controllers/presentation_controller.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::UI {

PresentationController::PresentationController(const std::shared_ptr<UIViewController>& presented,
                                               const std::shared_ptr<UIViewController>& presenting)
    : presented_(presented), presenting_(presenting) {}

void PresentationController::Present(bool animated, Callback callback) {
  OnPresentationStart();
  const auto shown = presented(), covered = presenting();
  shown->ViewWillAppear();
  covered->ViewWillDisappear();
  // The callback holds this object and both controllers strongly, because the members are only
  // weak references and nothing else here keeps them alive until the animation ends.
  shown->Appear(animated, [self = shared_from_this(), shown, covered, callback = std::move(callback)] {
    // Only a presenter that is itself presented over another controller has a backdrop of its own
    // to hide.
    if (covered->presentationController && covered->presentingViewController())
      covered->presentationController->SetActive(false);
    covered->SetActive(false);
    self->OnPresentationEnd();
    covered->ViewDidDisappear();
    shown->ViewDidAppear();
    if (callback) callback();
  });
}

void PresentationController::OnPresentationStart() {
  const auto shown = presented(), covered = presenting();
  covered->SetPresentedViewController(shown);
  shown->SetPresentingViewController(covered);
  // The catcher is in place before the presented view is loaded and stays until OnPresentationEnd
  // cleans it up.
  covered->ReplaceGlobalCatchByTemporaryCatchViewOver();
  shown->Load();
}

void PresentationController::OnPresentationEnd() { UIViewController::CleanGlobalCatch(); }

void PresentationController::Dismiss(bool animated, Callback callback) {
  OnDismissalStart();
  const auto leaving = presented(), returning = presenting();
  returning->ViewWillAppear();
  // Mirrors the hiding done at the end of Present; it runs before the animation, so the presenter
  // is already visible while the other controller leaves.
  if (returning->presentationController && returning->presentingViewController())
    returning->presentationController->SetActive(true);
  returning->SetActive(true);
  leaving->ViewWillDisappear();
  leaving->Disappear(animated, [self = shared_from_this(), leaving, returning, callback = std::move(callback)] {
    // This clears the presenter's link to the leaving controller, so the captured pointer is what
    // keeps that controller valid for the calls below.
    self->OnDismissalEnd();
    leaving->ViewDidDisappear();
    returning->ViewDidAppear();
    self->Unload();
    if (callback) callback();
  });
}

void PresentationController::OnDismissalStart() { presenting()->ReplaceGlobalCatchByTemporaryCatchViewOver(); }

void PresentationController::OnDismissalEnd() {
  const auto leaving = presented(), returning = presenting();
  // Either controller may already be gone, so each link is cleared on its own; the catchers are
  // removed in any case.
  if (returning) returning->SetPresentedViewController(nullptr);
  if (leaving) leaving->SetPresentingViewController(nullptr);
  UIViewController::CleanGlobalCatch();
}

void PresentationController::SortSceneObjectForPresentation(Engine::GameObject& object) {
  auto* canvas = object.GetComponent<Engine::UI::Canvas>();
  // An existing canvas or raycaster is reused, so calling this again on the same object adds no
  // duplicates.
  if (!canvas) canvas = &object.AddComponent<Engine::UI::Canvas>();
  if (!object.GetComponent<Engine::UI::GraphicRaycaster>()) object.AddComponent<Engine::UI::GraphicRaycaster>();
  canvas->SetOverrideSorting(true);
  const auto shown = presented();
  const Engine::UI::Canvas* over = shown ? shown->MainViewCanvas() : nullptr;
  // For a popup at order 200 the backdrop lands at 150. Without a main view canvas the layer and
  // order stay as they were.
  if (over) CanvasExtensions::DisplayOver(*canvas, *over, kBackdropOffset);
}

}  // namespace Velmo::UI
