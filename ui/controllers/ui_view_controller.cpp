/*
 * Runs the life of a screen: building its main view on the shared root canvas, showing and hiding
 * it, presenting other controllers over it and tearing it down. MainView builds the view on first
 * need through Load, and Unload returns the controller to the unbuilt state. Present and Dismiss
 * settle who is above whom and leave the transition to a presentation controller, while Appear and
 * Disappear switch and animate the view itself. The controllers share the root canvas, the tab bar
 * controller and the orientation events through one service of the current application.
 */
#include "ui/controllers/ui_view_controller.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_mask_2d.h"
#include "foundation/device/device_utility.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui/controllers/presentation_controller.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"
#include "ui/tabbar/tab_bar_controllable.h"
#include "ui/tabbar/tab_bar_view_controller.h"

namespace Velmo::UI {
namespace {

// The framework's per-run state: the root canvas, the root tab bar controller and the
// orientation events. Kept in the application, so that every run (and test) starts afresh.
class FrameworkState final : public Engine::Service {
 public:
  // The member is emptied first, and the controller is then released at the end of this body,
  // before the two events are destroyed as members.
  ~FrameworkState() override {
    // Controllers released here must not reach back into a state that is going away.
    auto tabBar = std::move(tabBarController);
    tabBarController.reset();
  }
  static FrameworkState& Get() { return Engine::Application::Current().GetService<FrameworkState>(); }
  // For use in destructors: gives null when there is no application or the service was not found,
  // where Get needs a current application.
  static FrameworkState* Find() {
    return Engine::Application::HasCurrent() ? Engine::Application::Current().FindService<FrameworkState>() : nullptr;
  }

  Engine::Ref<Engine::UI::Canvas> rootCanvas;
  std::shared_ptr<TabBarViewController> tabBarController;
  Engine::Event<> willChange;
  Engine::Event<> didChange;
};

Engine::UI::Canvas& GenerateRootCanvas() {
  Engine::GameObject& object = Engine::UI::CreateUIObject(UIViewController::kRootCanvasName);
  object.SetTag(UIViewController::kRootCanvasTag);
  object.AddComponent<Engine::UI::RectMask2D>();
  auto& canvas = object.AddComponent<Engine::UI::Canvas>();
  canvas.SetSortingLayerName("Default");
  canvas.SetSortingOrder(0);
  canvas.SetRenderMode(Engine::UI::RenderMode::ScreenSpaceCamera);
  canvas.SetWorldCamera(Engine::Camera::Main());
  object.AddComponent<Engine::UI::CanvasScaler>().SetScaleFactor(Utility::DeviceUtility::ScaleFactor());
  object.AddComponent<Engine::UI::GraphicRaycaster>();
  // Comes after the camera and the scale factor are set, so that the forced update works with
  // both.
  Engine::UI::Canvas::ForceUpdateCanvases();
  return canvas;
}

// A destroyed object can remain reachable while its destruction is pending; it must no longer
// count as a view.
bool Alive(const Engine::GameObject& object) { return !object.IsDestroyPending(); }

}  // namespace

UIViewController::UIViewController() {
  auto& state = FrameworkState::Get();
  // The events hold a bare pointer to this controller, so the subscription has to end in Unload or
  // in the destructor. The tokens are what Unsubscribe needs for that.
  willChangeToken_ = state.willChange.Subscribe([this] { UIViewController_OnOrientationWillChange(); });
  didChangeToken_ = state.didChange.Subscribe([this] { UIViewController_OnOrientationDidChange(); });
  orientationHooked_ = true;
  showAnimation = [this](Callback completion) { DefaultShowAnimation(std::move(completion)); };
  hideAnimation = [this](Callback completion) { DefaultHideAnimation(std::move(completion)); };
}

UIViewController::~UIViewController() {
  // Unload has already unsubscribed and the tokens are spent.
  if (!orientationHooked_) return;
  if (FrameworkState* state = FrameworkState::Find()) {
    state->willChange.Unsubscribe(willChangeToken_);
    state->didChange.Unsubscribe(didChangeToken_);
  }
}

// ---- Shared state

std::shared_ptr<TabBarViewController> UIViewController::TabBarController() {
  return FrameworkState::Get().tabBarController;
}

void UIViewController::SetTabBarController(std::shared_ptr<TabBarViewController> controller) {
  FrameworkState::Get().tabBarController = std::move(controller);
}

Engine::UI::Canvas& UIViewController::RootCanvas() {
  auto& state = FrameworkState::Get();
  // Built on first use, and again if the Ref has become empty.
  if (!state.rootCanvas) state.rootCanvas = &GenerateRootCanvas();
  return *state.rootCanvas;
}

void UIViewController::SetRootController(const std::shared_ptr<UIViewController>& controller) {
  // Stored before loading, so that a tab whose view is built during the hooks below already finds
  // the tab bar's sorting layer and order.
  if (auto tabBar = std::dynamic_pointer_cast<TabBarViewController>(controller)) SetTabBarController(tabBar);
  controller->LoadView();
  controller->ViewDidLoad();
  controller->SetLayout();
  controller->ViewWillAppear();
  controller->SetActive(true);
  controller->ViewDidAppear();
}

void UIViewController::OrientationDidChange() { FrameworkState::Get().didChange.Invoke(); }
Engine::Event<>& UIViewController::OnOrientationWillChange() { return FrameworkState::Get().willChange; }
Engine::Event<>& UIViewController::OnOrientationDidChange() { return FrameworkState::Get().didChange; }

// ---- The main view

UIBackgroundView& UIViewController::MainView() {
  // An innocent-looking call can therefore build the view and run ViewDidLoad and SetLayout, even
  // after Unload. Test IsViewLoaded first where that is unwanted.
  if (!IsViewLoaded()) Load();
  return *mainView_;
}

bool UIViewController::IsViewLoaded() const {
  const UIBackgroundView* view = mainView_.Get();
  return view && Alive(view->GetGameObject());
}

// typeid on the object yields its most derived type, so a subclass's view object carries the
// subclass's name.
std::string UIViewController::ControllerName() const { return Engine::SimpleTypeName(typeid(*this)); }

// LoadView must leave a live view in mainView_. SetLayout asks MainView for it, and without one
// that would call Load again without end.
void UIViewController::Load() {
  LoadView();
  ViewDidLoad();
  SetLayout();
}

// Looks at the live main views directly under the root canvas, whatever their sorting layer. If
// the step were 10, views at 10 and 30 would give 40, and with no views the result would be 10.
int UIViewController::NextSortingOrder() const {
  int highest = 0;
  for (Engine::Transform* child : RootCanvas().GetTransform().Children()) {
    const Engine::GameObject& object = child->GetGameObject();
    if (!object.CompareTag(kMainViewTag) || !Alive(object)) continue;
    if (const auto* canvas = object.GetComponent<Engine::UI::Canvas>())
      highest = std::max(highest, canvas->SortingOrder());
  }
  return highest + kSortingStep;
}

void UIViewController::LoadView() {
  UIBackgroundView& view = UIFactory::Create<UIBackgroundView>(nullptr);
  mainView_ = &view;
  Engine::GameObject& object = view.GetGameObject();
  object.SetName(ControllerName());
  object.SetTag(kMainViewTag);

  const bool isTab = dynamic_cast<const ITabBarControllable*>(this) != nullptr;
  const auto tabBar = TabBarController();
  // Taken before the canvas is set up below, which reads sortingLayerName_.
  if (isTab && tabBar) sortingLayerName_ = tabBar->SortingLayerName();

  view.RectFrame().SetParent(&RootCanvas().GetTransform(), false);
  auto& canvas = object.AddComponent<Engine::UI::Canvas>();
  object.AddComponent<Engine::UI::GraphicRaycaster>();
  mainViewCanvas_ = &canvas;
  view.SetRenderingCanvas(&canvas);

  // This canvas is nested in the root canvas, so it needs the override for its own layer and order
  // to count.
  canvas.SetOverrideSorting(true);
  canvas.SetSortingLayerName(sortingLayerName_);
  const Engine::UI::Canvas* tabBarCanvas = isTab && tabBar ? tabBar->MainViewCanvas() : nullptr;
  // A tab goes one step below the tab bar so that the bar stays visible over it: with a step of 10
  // and the bar at 30, the tab gets 20. Without a tab bar canvas it is stacked on top like any
  // other view.
  canvas.SetSortingOrder(tabBarCanvas ? tabBarCanvas->SortingOrder() - kSortingStep : NextSortingOrder());
}

void UIViewController::SetLayout() { MainView().SetLayout(); }

void UIViewController::SetActive(bool active) {
  MainView().GetGameObject().SetActive(active);
  // A controller presented by the tab bar controller takes the whole bar with it, so showing or
  // hiding it does the same to the bar.
  if (auto tabBar = std::dynamic_pointer_cast<TabBarViewController>(presentingViewController())) tabBar->SetActive(active);
}

void UIViewController::AddSubView(UIView& view) { MainView().AddSubView(view); }

void UIViewController::Unload() {
  // The hook runs while the view and the subscriptions still exist.
  ViewWillUnload();
  if (orientationHooked_) {
    auto& state = FrameworkState::Get();
    state.willChange.Unsubscribe(willChangeToken_);
    state.didChange.Unsubscribe(didChangeToken_);
    // Keeps the destructor or a second Unload from unsubscribing again, and tells Present to
    // subscribe anew.
    orientationHooked_ = false;
  }
  // A view that was never built is not built only to be destroyed.
  if (IsViewLoaded()) Engine::Destroy(mainView_->GetGameObject());
  mainView_.Reset();
  mainViewCanvas_.Reset();
}

// ---- Presenting

void UIViewController::Present(const std::shared_ptr<UIViewController>& controller, bool animated, Callback callback) {
  // Needs the controller to be owned by a shared_ptr already; otherwise shared_from_this throws.
  const auto self = shared_from_this();
  controller->SetPresentingViewController(self);
  std::shared_ptr<Velmo::UI::PresentationController> presentation;
  if (controller->transitioningDelegate)
    presentation = controller->transitioningDelegate->PresentationController(controller, self);
  // Covers both a missing delegate and a delegate that returns null.
  if (!presentation) presentation = std::make_shared<Velmo::UI::PresentationController>(controller, self);
  controller->presentationController = presentation;
  // Presenting again re-subscribes the hooks that the last dismissal removed.
  if (!controller->orientationHooked_) {
    auto& state = FrameworkState::Get();
    // A bare pointer, because a shared one held by the event would keep the controller alive until
    // it was unsubscribed.
    UIViewController* c = controller.get();
    controller->willChangeToken_ = state.willChange.Subscribe([c] { c->UIViewController_OnOrientationWillChange(); });
    controller->didChangeToken_ = state.didChange.Subscribe([c] { c->UIViewController_OnOrientationDidChange(); });
    controller->orientationHooked_ = true;
  }
  presentation->Present(animated, std::move(callback));
  SetPresentedViewController(controller);
}

void UIViewController::Dismiss(bool animated, Callback callback) {
  const auto self = shared_from_this();
  std::shared_ptr<Velmo::UI::PresentationController> presentation;
  if (!presented_) {
    // With nothing above it, the controller dismisses itself, which takes both a presentation and
    // a presenter. Failing that, the error is logged and the callback is not run.
    if (!presentationController || !presentingViewController()) {
      Engine::Debug::LogError("[UIViewController] Dismiss: " + ControllerName() +
                              " presents nothing and is not presented");
      return;
    }
    presentation = presentationController;
  } else {
    // The chain above this controller: every controller strictly between it and the top one
    // goes at once, without appear or disappear hooks.
    std::vector<std::shared_ptr<UIViewController>> between;
    // If A presents B, B presents C and C presents D, then A.Dismiss collects B and C, unloads C
    // and then B, and lets only D go with a transition. The chain is gathered first, so the walk
    // does not rely on links of controllers already unloaded.
    auto top = presented_;
    while (top->presented_) {
      between.push_back(top);
      top = top->presented_;
    }
    for (auto it = between.rbegin(); it != between.rend(); ++it) {
      (*it)->Unload();
      if ((*it)->presentationController) (*it)->presentationController->Unload();
    }
    presentation = top->presentationController;
    // The top controller was presented by one that has just been unloaded; this makes the
    // dismissal lead back to the controller it was called on.
    presentation->SetPresenting(self);
  }
  presentation->Dismiss(animated, std::move(callback));
}

// The completion must not be empty when no animation runs, since it is then called directly and an
// empty std::function throws.
void UIViewController::Appear(bool animated, Callback completion) {
  MainView();
  SetActive(true);
  if (animated && showAnimation)
    showAnimation(std::move(completion));
  else
    completion();
}

void UIViewController::Disappear(bool animated, Callback completion) {
  // Holding self keeps the controller alive until the animation ends. The completion runs between
  // hiding and Unload, so the main view still exists for it, and it must not be empty.
  Callback next = [self = shared_from_this(), completion = std::move(completion)] {
    self->SetActive(false);
    completion();
    self->Unload();
  };
  if (animated && hideAnimation)
    hideAnimation(std::move(next));
  else
    next();
}

void UIViewController::DefaultShowAnimation(Callback callback) {
  // The view is put below the screen at once, within this call, so after Appear has activated it,
  // it does not wait at its resting place for the tween to start.
  UIAnimationExtension::AnimateAnchor(MainView().RectFrame(), UIAnimationPosition::OffscreenBottom,
                                      UIAnimationPosition::Middle, ShowAnimationDuration(), Engine::Ease::OutSine,
                                      std::move(callback));
}

void UIViewController::DefaultHideAnimation(Callback callback) {
  // Starts from wherever the view stands, so hiding it halfway through its entrance causes no
  // jump.
  UIAnimationExtension::AnimateAnchorTo(MainView().RectFrame(), UIAnimationPosition::OffscreenBottom,
                                        HideAnimationDuration(), Engine::Ease::OutSine, std::move(callback));
}

// ---- Touch catchers

UIBackgroundView& UIViewController::AddGlobalCatch(CatchAction action) {
  // Keeps to one catcher at a time; it has to run before the new object gets the tag, or it would
  // remove that one too.
  CleanGlobalCatch();
  UIBackgroundView& view = UIFactory::Create<UIBackgroundView>(nullptr);
  Engine::GameObject& object = view.GetGameObject();
  view.RectFrame().SetParent(&RootCanvas().GetTransform(), false);
  auto& canvas = object.AddComponent<Engine::UI::Canvas>();
  object.AddComponent<Engine::UI::GraphicRaycaster>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingLayerID(SortingLayerExtensions::GetTopLayer());
  canvas.SetSortingOrder(kGlobalCatchOrder);
  view.SetRenderingCanvas(&canvas);
  auto& trigger = object.AddComponent<Engine::UI::EventTrigger>();
  trigger.AddEntry(Engine::UI::EventKind::PointerDown, [action = std::move(action)](Engine::UI::BaseEventData& data) {
    // Without an action the catcher still takes the press, which then has no effect.
    if (!action) return;
    if (auto* pointer = dynamic_cast<Engine::UI::PointerEventData*>(&data)) action(*pointer);
  });
  object.SetTag(kGlobalCatchTag);
  // Transparent instead of disabled: a disabled image would no longer be hit.
  view.SetBackgroundColor({0, 0, 0, 0});
  return view;
}

void UIViewController::CleanGlobalCatch() {
  for (Engine::GameObject* object :
       Engine::Application::Current().GetScene().FindGameObjectsWithTag(kGlobalCatchTag, true)) {
    // Deactivated at once: a catcher on its way out must not take the next frame's touches.
    object->SetActive(false);
    Engine::Destroy(object);
  }
}

void UIViewController::ReplaceGlobalCatchByTemporaryCatchViewOver() {
  // The catcher must not keep the controller alive. Once the controller is gone, presses are still
  // caught but do nothing.
  std::weak_ptr<UIViewController> weak = weak_from_this();
  AddGlobalCatch([weak](Engine::UI::PointerEventData& data) {
    if (auto self = weak.lock()) self->OnTransitionClick(data);
  });
}

// ---- Tabs

void UIViewController::AddInTabBar(const std::shared_ptr<TabBarViewController>& tabBarController) {
  // This link is also what makes SetActive on the tab carry over to the tab bar.
  SetPresentingViewController(tabBarController);
}

void UIViewController::AppearFromTabBar() {
  // Builds the view first, so that on a first visit ViewDidLoad and SetLayout come before
  // ViewWillAppear.
  MainView();
  ViewWillAppear();
  // Switches the object directly, since SetActive would also switch the tab bar that presents this
  // tab.
  MainView().GetGameObject().SetActive(true);
  ViewDidAppear();
}

void UIViewController::DisappearFromTabBar() {
  // A tab that was never opened has nothing to hide; going on would build its view and run
  // disappear hooks with no matching appear.
  if (!IsViewLoaded()) return;
  ViewWillDisappear();
  MainView().GetGameObject().SetActive(false);
  ViewDidDisappear();
}

}  // namespace Velmo::UI
