/*
 * Ties a tinted backdrop to the steps of the base controller: it is created and faded in when the
 * presentation starts, made clickable when it ends, faded out when the dismissal starts and
 * destroyed on unload. The first step stores the view in effectView, and the later ones work
 * through that reference and skip their backdrop work when it is null.
 */
#include "ui/controllers/colored_presentation_controller.h"

#include "engine/core/templates.h"
#include "engine/ui/event_trigger.h"
#include "ui/controllers/colored_presentation_view.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::UI {

ColoredPresentationController::ColoredPresentationController(const std::shared_ptr<UIViewController>& presented,
                                                             const std::shared_ptr<UIViewController>& presenting,
                                                             Engine::Color color, bool backgroundTapToDismiss)
    : PresentationController(presented, presenting), color(color), backgroundTapToDismiss(backgroundTapToDismiss) {}

void ColoredPresentationController::OnPresentationStart() {
  // The base step has to run first: it loads the presented controller, whose main view and parent
  // are used below.
  PresentationController::OnPresentationStart();
  const auto shown = presented();
  Engine::Transform& mainView = shown->MainView().GetTransform();
  Engine::GameObject& object = Engine::Templates::Instantiate("ColoredPresentationView", mainView.Parent());
  object.GetTransform().SetSiblingIndex(mainView.GetSiblingIndex());  // just before the popup
  object.SetName("TransparentView for " + mainView.GetGameObject().Name());
  SortSceneObjectForPresentation(object);
  auto* view = object.GetComponent<ColoredPresentationView>();
  effectView = view;
  if (!view) return;
  // Set before the fade starts, because every step of the tween computes its colour from this
  // field.
  view->backgroundColor = color;
  view->Show(presenting()->ShowAnimationDuration());
}

void ColoredPresentationController::OnPresentationEnd() {
  PresentationController::OnPresentationEnd();
  if (!backgroundTapToDismiss || !effectView) return;
  Engine::GameObject& object = effectView->GetGameObject();
  auto* trigger = object.GetComponent<Engine::UI::EventTrigger>();
  if (!trigger) trigger = &object.AddComponent<Engine::UI::EventTrigger>();
  // The handler lives on the backdrop, so it holds the controller weakly: it doesn't prolong the
  // controller's life, and a click after the controller is gone does nothing.
  std::weak_ptr<UIViewController> weak = presented();
  trigger->AddEntry(Engine::UI::EventKind::PointerClick, [weak](Engine::UI::BaseEventData&) {
    if (auto controller = weak.lock()) controller->Dismiss(true);
  });
}

void ColoredPresentationController::OnDismissalStart() {
  PresentationController::OnDismissalStart();
  if (effectView) effectView->Hide(presenting()->HideAnimationDuration());
}

void ColoredPresentationController::Unload() {
  if (!effectView) return;
  effectView->GetGameObject().SetActive(false);
  Engine::Destroy(effectView->GetGameObject());
}

}  // namespace Velmo::UI
