#pragma once
// UIViewController: a screen or popup. A plain object (made with std::make_shared) that owns
// one main view, a UIBackgroundView on a canvas of its own under the root canvas. Its life:
// constructed (orientation hooks subscribed, default show and hide animations) -> loaded
// (LoadView, ViewDidLoad, SetLayout) -> shown and hidden any number of times -> unloaded
// (ViewWillUnload, hooks unsubscribed, main view destroyed). A dismissed controller ends
// unloaded and may be presented again, which builds a new view.
//
// Presenting: P->Present(C, animated, callback) puts C over P through C's presentation
// controller (chosen by C's TransitioningDelegate, or the plain one). The hooks run in this
// order: C.ViewWillAppear, P.ViewWillDisappear, (C's show animation), P.ViewDidDisappear,
// C.ViewDidAppear, callback. X->Dismiss(animated, callback) removes what X presents (the
// whole chain above it) or, when X presents nothing, X itself: C.ViewWillDisappear, (C's hide
// animation), C.ViewDidDisappear, P.ViewDidAppear, callback, C.ViewWillUnload. Without
// animation, both finish inside the call.
//
// Draw order: each main view's canvas overrides sorting on the controller's SortingLayerName:
// a tab's controller at the root tab bar's order minus 100, any other controller 100 above the
// highest main view present (on any layer); backdrops at the presented order minus 50; touch
// catchers on the topmost layer at 10000.
//
// Ownership: a presenter owns the controller it presents until the dismissal ends; the
// presented controller refers back to it weakly. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_data.h"

namespace Velmo::UI {

class PresentationController;
class TabBarViewController;
class UIBackgroundView;
class UIView;
class UIViewController;

// Chooses how a controller is put over its presenter. A controller that wants a backdrop
// implements it and sets its `transitioningDelegate` to itself in its constructor. Inside
// such a class the operation's name hides the class's: spell the return type
// std::shared_ptr<Velmo::UI::PresentationController>.
class TransitioningDelegate {
 public:
  virtual ~TransitioningDelegate() = default;
  // The presentation controller to use, or null for the plain one.
  virtual std::shared_ptr<Velmo::UI::PresentationController> PresentationController(
      const std::shared_ptr<UIViewController>& presented, const std::shared_ptr<UIViewController>& presenting) = 0;
};

class UIViewController : public std::enable_shared_from_this<UIViewController> {
 public:
  using Callback = std::function<void()>;
  // Runs an animation and calls the completion when it ends.
  using AnimationDelegate = std::function<void(Callback completion)>;
  using CatchAction = std::function<void(Engine::UI::PointerEventData&)>;

  static constexpr const char* kMainViewTag = "UIViewController";
  static constexpr const char* kGlobalCatchTag = "UIGlobalCatchView";
  static constexpr const char* kRootCanvasName = "MainCanvas_Generated";
  static constexpr const char* kRootCanvasTag = "MainCanvas";
  static constexpr int kSortingStep = 100;
  static constexpr int kGlobalCatchOrder = 10000;

  UIViewController();
  virtual ~UIViewController();
  UIViewController(const UIViewController&) = delete;
  UIViewController& operator=(const UIViewController&) = delete;

  // ---- Shared state of the running application.
  // The root tab bar controller (set by SetRootController); null before.
  static std::shared_ptr<TabBarViewController> TabBarController();
  static void SetTabBarController(std::shared_ptr<TabBarViewController> controller);
  // The root canvas "MainCanvas_Generated", made on first use (and again if destroyed).
  static Engine::UI::Canvas& RootCanvas();
  // Makes the controller the root: stored as TabBarController when it is one, then LoadView,
  // ViewDidLoad, SetLayout, ViewWillAppear, SetActive(true), ViewDidAppear. The caller keeps
  // ownership of a root that is no tab bar controller.
  static void SetRootController(const std::shared_ptr<UIViewController>& controller);
  // Raises OnOrientationDidChange: every controller constructed and not unloaded hears it,
  // in construction order.
  static void OrientationDidChange();
  static Engine::Event<>& OnOrientationWillChange();
  static Engine::Event<>& OnOrientationDidChange();

  // ---- Presentation links.
  std::shared_ptr<UIViewController> presentedViewController() const { return presented_; }
  void SetPresentedViewController(std::shared_ptr<UIViewController> controller) { presented_ = std::move(controller); }
  std::shared_ptr<UIViewController> presentingViewController() const { return presenting_.lock(); }
  void SetPresentingViewController(const std::shared_ptr<UIViewController>& controller) { presenting_ = controller; }

  // Asked for the presentation controller when this controller is presented (not owned).
  Velmo::UI::TransitioningDelegate* transitioningDelegate = nullptr;
  // How this controller was put over its presenter; null for the root and the tabs. Kept
  // after the dismissal, replaced at the next presentation.
  std::shared_ptr<Velmo::UI::PresentationController> presentationController;
  // DefaultShowAnimation and DefaultHideAnimation unless replaced; null shows or hides at once.
  AnimationDelegate showAnimation;
  AnimationDelegate hideAnimation;

  // Sorting layer of the main view's canvas; set it in the constructor, before the view loads.
  const std::string& SortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

  // The main view, built on first access (LoadView, ViewDidLoad, SetLayout).
  UIBackgroundView& MainView();
  // Whether the main view exists (a destroyed one, or one being destroyed, does not).
  bool IsViewLoaded() const;
  Engine::UI::Canvas* MainViewCanvas() const { return mainViewCanvas_.Get(); }

  // ---- Hooks (empty in the base unless said).
  // Shows or hides the main view's object (building the view when missing); when the
  // presenter is a tab bar controller, it is shown or hidden too.
  virtual void SetActive(bool active);
  virtual float ShowAnimationDuration() { return 0.5f; }
  virtual float HideAnimationDuration() { return 0.5f; }
  virtual void ViewDidLoad() {}
  virtual void ViewWillAppear() {}
  virtual void ViewDidAppear() {}
  virtual void ViewWillDisappear() {}
  virtual void ViewDidDisappear() {}
  virtual void ViewWillUnload() {}
  // MainView().SetLayout(): the cascade over the linked views.
  virtual void SetLayout();
  // A touch on the temporary catcher that covers the screen during transitions.
  virtual void OnTransitionClick(Engine::UI::PointerEventData& /*eventData*/) {}
  virtual void UIViewController_OnOrientationWillChange() {}
  virtual void UIViewController_OnOrientationDidChange() {}

  // ---- Operations.
  // Presents `controller` (a fresh one, or one whose dismissal unloaded it) over this one;
  // the callback (may be null) runs once it has appeared. One controller at a time: further
  // popups are presented by the topmost controller.
  void Present(const std::shared_ptr<UIViewController>& controller, bool animated, Callback callback = nullptr);
  // Dismisses what this controller presents or, when it presents nothing, this controller
  // itself; the callback (may be null) runs when the dismissed controller has disappeared,
  // before its view is destroyed. On a controller that presents nothing and is not presented
  // (the root, a tab, one already dismissed) it logs an error and does nothing.
  void Dismiss(bool animated, Callback callback = nullptr);

  // Builds the main view without checking whether one exists: LoadView, ViewDidLoad, SetLayout.
  void Load();
  // ViewWillUnload, orientation hooks unsubscribed, main view destroyed.
  void Unload();
  // Makes the main view (see the draw order above); no hook runs.
  void LoadView();

  // Parents the view under the main view's rect frame and links it.
  void AddSubView(UIView& view);

  // Touch catchers: full-screen invisible views on the topmost layer that take every touch.
  // Adding one first removes every other; the action (may be null) hears pointer downs.
  static UIBackgroundView& AddGlobalCatch(CatchAction action);
  // Removes every catcher, whoever added it.
  static void CleanGlobalCatch();
  // A catcher whose touches go to this controller's OnTransitionClick.
  void ReplaceGlobalCatchByTemporaryCatchViewOver();

  // ---- Tabs (used by the tab bar controller).
  void AddInTabBar(const std::shared_ptr<TabBarViewController>& tabBarController);
  // Builds the view when missing, then ViewWillAppear, main view shown, ViewDidAppear.
  void AppearFromTabBar();
  // When the view is loaded: ViewWillDisappear, main view hidden, ViewDidDisappear.
  void DisappearFromTabBar();

  // ---- The show and hide halves used by presentation controllers.
  void Appear(bool animated, Callback completion);
  // Hides (animated when asked and a hide animation is set), then SetActive(false), the
  // completion, and Unload.
  void Disappear(bool animated, Callback completion);

  // Slide in from below the screen to the middle, and back down, with OutSine.
  void DefaultShowAnimation(Callback callback);
  void DefaultHideAnimation(Callback callback);

  // The simple class name of the controller (the name of its main view's object).
  std::string ControllerName() const;

 private:
  int NextSortingOrder() const;

  std::shared_ptr<UIViewController> presented_;
  std::weak_ptr<UIViewController> presenting_;
  std::string sortingLayerName_ = "Default";
  Engine::Ref<UIBackgroundView> mainView_;
  Engine::Ref<Engine::UI::Canvas> mainViewCanvas_;
  Engine::Event<>::Token willChangeToken_ = 0;
  Engine::Event<>::Token didChangeToken_ = 0;
  bool orientationHooked_ = false;
};

}  // namespace Velmo::UI
