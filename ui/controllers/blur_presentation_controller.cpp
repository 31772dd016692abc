/*
 * Puts a blurred backdrop behind a presented popup and ties its fades and taps to the popup's
 * presentation. The settings are stored first and copied to the view when the presentation starts,
 * which is also when the view is created. Present, Dismiss, SetActive and Unload then act on that
 * view, and each logs an error and returns if it is missing. Present and Dismiss hand the caller's
 * callback to the base class, so it does not wait on the blur's own fade.
 */
#include "ui/controllers/blur_presentation_controller.h"

#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"
#include "ui/controllers/blur_effect_view.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::UI {

// The presented controller must not be null, as its durations are read here, once. The click
// handler holds it weakly, so it does not keep the controller alive, and a tap after it is gone
// does nothing.
BlurPresentationController::BlurPresentationController(const std::shared_ptr<UIViewController>& presented,
                                                       const std::shared_ptr<UIViewController>& presenting)
    : PresentationController(presented, presenting),
      _crossColor(BlurEffectView::DefaultCrossColor),
      _crossSpriteName(BlurEffectView::DefaultCrossName),
      _crossSize(BlurEffectView::DefaultCrossSize, BlurEffectView::DefaultCrossSize),
      _crossOffset(BlurEffectView::DefaultCrossOffsetFromLeft, BlurEffectView::DefaultCrossOffsetFromTop) {
  ShowDuration = presented->ShowAnimationDuration();
  HideDuration = presented->HideAnimationDuration();
  std::weak_ptr<UIViewController> weak = presented;
  _onCrossClicked = [weak] {
    if (auto controller = weak.lock()) controller->Dismiss(true);
  };
}

// Only stored here: OnPresentationStart copies the values to the view, so a call after that leaves
// the existing view unchanged.
void BlurPresentationController::SetBackgroundInteractions(bool canDismissOnBackgroundTap, bool canDismissOnIconTap) {
  _canDismissOnBackgroundTap = canDismissOnBackgroundTap;
  _canDismissOnIconTap = canDismissOnIconTap;
}

// Null until OnPresentationStart has created the view.
BlurEffectView* BlurPresentationController::EffectView() const { return _effectView.Get(); }

// A missing controller and one whose view is not loaded both log an error and give "NA", so the
// messages built from names can still be completed.
std::string BlurPresentationController::NameOf(const std::shared_ptr<UIViewController>& controller,
                                               const char* role) {
  if (controller && controller->IsViewLoaded()) return controller->MainView().GetGameObject().Name();
  Engine::Debug::LogError(std::string("Error getting ") + role +
                          " UIViewController name: " + (controller ? "its main view is not loaded" : "it is gone"));
  return "NA";
}

std::string BlurPresentationController::Names() const {
  return "Presented: " + NameOf(presented(), "presented") + " Presenting: " + NameOf(presenting(), "presenting");
}

void BlurPresentationController::OnPresentationStart() {
  // Taken before the popup's view exists.
  auto capture = BlurEffectView::CaptureBackgroundForBlur();
  // The base call has to come before the main view is used below, because the blur takes its
  // parent and its place among the siblings from it.
  PresentationController::OnPresentationStart();
  BlurEffectView& view = UIFactory::Create<BlurEffectView>(nullptr);
  _effectView = &view;
  view.SetBackgroundCaptureForBlur(std::move(capture));
  const auto shown = presented();
  Engine::Transform& mainView = shown->MainView().GetTransform();
  view.RectFrame().SetParent(mainView.Parent(), false);
  // With the popup at index 2, the blur takes 2 and the popup moves to 3, so the blur is drawn
  // behind it.
  view.GetTransform().SetSiblingIndex(mainView.GetSiblingIndex());  // just before the popup
  view.GetGameObject().SetName("BlurEffectView. " + Names());
  SortSceneObjectForPresentation(view.GetGameObject());
  view.SetCrossData(_crossSpriteName, _crossSize, _crossOffset, _crossColor);
  view.SetClosable(_canDismissOnBackgroundTap, _canDismissOnIconTap);
  view.SetImageRaycastTarget(_imageRaycastTargetEnabled);
  // The view calls this one handler for taps on the cross and on the background alike; SetClosable
  // above decides which of them get through.
  view.OnClick = _onCrossClicked;
}

void BlurPresentationController::Present(bool animated, Callback callback) {
  PresentationController::Present(animated, std::move(callback));
  // Looked up after the base call, so the test covers whatever state that call leaves the view in.
  // The callback has already been handed on when the error is logged.
  BlurEffectView* view = _effectView.Get();
  if (!view) {
    Engine::Debug::LogError("[BlurPresentationController] EffectView is null during Present(). " + Names());
    return;
  }
  if (animated)
    view->DOShow(ShowDuration, nullptr);
  else
    view->Show(nullptr);
}

void BlurPresentationController::Dismiss(bool animated, Callback callback) {
  PresentationController::Dismiss(animated, std::move(callback));
  BlurEffectView* view = _effectView.Get();
  if (!view) {
    Engine::Debug::LogError("[BlurPresentationController] EffectView is null during Dismiss(). " + Names());
    return;
  }
  // A view already marked for destruction gets no fade. Without animation the blur is left as it
  // is here, and Unload is what hides it.
  if (animated && !view->IsDestroyPending()) view->DOHide(HideDuration, nullptr);
}

void BlurPresentationController::SetActive(bool active) {
  BlurEffectView* view = _effectView.Get();
  if (!view) {
    // The names are gathered only on this path, since looking them up can log errors of its own.
    const std::string shown = NameOf(presented(), "presented"), covered = NameOf(presenting(), "presenting");
    Engine::Debug::LogError(Engine::DotNet::Format(
        "[BlurPresentationController] EffectView is null during SetActive called({0}). Presented: {1} Presenting: {2}",
        active, shown, covered));
    return;
  }
  view->GetGameObject().SetActive(active);
}

void BlurPresentationController::Unload() {
  BlurEffectView* view = _effectView.Get();
  if (!view) {
    Engine::Debug::LogError("[BlurPresentationController] EffectView is null during Unload(). " + Names());
    return;
  }
  // Hidden at once: it is not drawn again before it goes at the end of the frame.
  view->GetGameObject().SetActive(false);
  // Destruction is deferred, so until the end of the frame the view can still be reached in a
  // pending state, which Dismiss tests for.
  Engine::Destroy(view->GetGameObject());
}

}  // namespace Velmo::UI
