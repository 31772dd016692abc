#include "ui/controllers/ui_view_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/ui/controllers/controller_test.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui/controllers/presentation_controller.h"
#include "ui/controllers/ui_animation_extension.h"

namespace {

using Testing::HookLog;
using Testing::RecordingController;
using Testing::Strings;
using Velmo::UI::PresentationController;
using Velmo::UI::UIViewController;

// A presentation with a backdrop object between the two controllers, which logs its unload.
class BackdropPresentation : public PresentationController {
 public:
  BackdropPresentation(const std::shared_ptr<UIViewController>& presented,
                       const std::shared_ptr<UIViewController>& presenting, HookLog& log, std::string name)
      : PresentationController(presented, presenting), log_(log), name_(std::move(name)) {}
  void OnPresentationStart() override {
    PresentationController::OnPresentationStart();
    backdrop = &Engine::UI::CreateUIObject(name_ + ".backdrop", &UIViewController::RootCanvas().GetTransform());
    SortSceneObjectForPresentation(*backdrop);
  }
  void SetActive(bool active) override {
    log_.Add(name_ + ".backdrop.SetActive(" + (active ? "true" : "false") + ")");
    if (backdrop) backdrop->SetActive(active);
  }
  void Unload() override {
    log_.Add(name_ + ".backdrop.Unload");
    Engine::Destroy(backdrop);
  }
  Engine::Ref<Engine::GameObject> backdrop;

 private:
  HookLog& log_;
  std::string name_;
};

class PopupWithBackdrop : public RecordingController, public Velmo::UI::TransitioningDelegate {
 public:
  PopupWithBackdrop(HookLog& log, std::string name) : RecordingController(log, name), log_(log) {
    transitioningDelegate = this;
  }
  std::shared_ptr<Velmo::UI::PresentationController> PresentationController(
      const std::shared_ptr<UIViewController>& presented, const std::shared_ptr<UIViewController>& presenting) override {
    auto p = std::make_shared<BackdropPresentation>(presented, presenting, log_, Label());
    presentation = p;
    return p;
  }
  std::weak_ptr<BackdropPresentation> presentation;

 private:
  HookLog& log_;
};

class ControllerPresentationTest : public Testing::ControllerTest {
 protected:
  std::shared_ptr<RecordingController> MakeRootScreen(const std::string& name = "root") {
    auto root = Make(name);
    UIViewController::SetRootController(root);
    return root;
  }
  std::shared_ptr<PopupWithBackdrop> MakeBackdropPopup(const std::string& name) {
    return std::make_shared<PopupWithBackdrop>(hooks, name);
  }
  UIViewController::Callback Note(const std::string& what) {
    return [this, what] { hooks.Add(what); };
  }
  bool Active(UIViewController& c) { return c.MainView().GetGameObject().ActiveSelf(); }
  // Enough frames for a 0.5 s animation.
  void Animate() { Frames(40); }
};

TEST_F(ControllerPresentationTest, RootTabsAndPopupsAreSortedAboveWhatTheyCover) {
  auto root = MakeRoot();
  EXPECT_EQ(OrderOf(*root), 100);
  EXPECT_EQ(LayerOf(*root), "Default");
  for (auto& tab : root->tabs) {
    EXPECT_EQ(OrderOf(*tab), 0) << tab->Label();
    EXPECT_EQ(LayerOf(*tab), "Default");
    EXPECT_TRUE(tab->MainViewCanvas()->OverrideSorting());
  }
  root->SetSelectedIndex(0);

  auto popup = MakeBackdropPopup("popup");
  root->tabs[0]->Present(popup, false);
  EXPECT_EQ(OrderOf(*popup), 200);
  auto backdrop = popup->presentation.lock()->backdrop;
  ASSERT_TRUE(backdrop);
  const auto* backdropCanvas = backdrop->GetComponent<Engine::UI::Canvas>();
  EXPECT_EQ(backdropCanvas->SortingOrder(), 150);
  EXPECT_EQ(backdropCanvas->SortingLayerName(), "Default");
  EXPECT_TRUE(backdropCanvas->OverrideSorting());
  EXPECT_NE(backdrop->GetComponent<Engine::UI::GraphicRaycaster>(), nullptr);

  auto second = Make("second");
  popup->Present(second, false);
  EXPECT_EQ(OrderOf(*second), 300);

  // Main views are named after their controller's class and tagged.
  EXPECT_EQ(second->MainView().GetGameObject().Name(), "RecordingController");
  EXPECT_EQ(second->MainView().GetGameObject().Tag(), "UIViewController");
  EXPECT_EQ(second->MainView().GetTransform().Parent(), &UIViewController::RootCanvas().GetTransform());
}

TEST_F(ControllerPresentationTest, ScreensOnOtherLayersCountAndDismissedViewsDoNot) {
  auto root = MakeRootScreen();
  auto front = Make("front");
  front->SetSortingLayerName("GAME_UI_FRONT");
  root->Present(front, false);
  EXPECT_EQ(OrderOf(*front), 200);
  EXPECT_EQ(LayerOf(*front), "GAME_UI_FRONT");

  auto over = Make("over");
  front->Present(over, false);
  EXPECT_EQ(OrderOf(*over), 300);
  EXPECT_EQ(LayerOf(*over), "Default");

  // A view whose destruction is pending no longer counts.
  over->Dismiss(false);
  auto next = Make("next");
  front->Present(next, false);
  EXPECT_EQ(OrderOf(*next), 300);
}

TEST_F(ControllerPresentationTest, PresentAndDismissWithoutAnimationFinishInsideTheCall) {
  auto root = MakeRootScreen();
  EXPECT_EQ(hooks.Take(), (Strings{"root.ViewDidLoad", "root.ViewWillAppear", "root.ViewDidAppear"}));

  auto popup = Make("popup");
  root->Present(popup, false, Note("presented"));
  EXPECT_EQ(hooks.Take(), (Strings{"popup.ViewDidLoad", "popup.ViewWillAppear", "root.ViewWillDisappear",
                                   "root.ViewDidDisappear", "popup.ViewDidAppear", "presented"}));
  EXPECT_EQ(root->presentedViewController(), popup);
  EXPECT_EQ(popup->presentingViewController(), root);
  EXPECT_FALSE(Active(*root));
  EXPECT_TRUE(Active(*popup));
  EXPECT_EQ(CountTagged("UIGlobalCatchView"), 0);

  popup->Dismiss(false, Note("dismissed"));
  EXPECT_EQ(hooks.Take(), (Strings{"root.ViewWillAppear", "popup.ViewWillDisappear", "popup.ViewDidDisappear",
                                   "root.ViewDidAppear", "dismissed", "popup.ViewWillUnload"}));
  EXPECT_FALSE(popup->IsViewLoaded());
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(popup->presentingViewController(), nullptr);
  EXPECT_TRUE(Active(*root));
  EXPECT_EQ(CountTagged("UIGlobalCatchView"), 0);
  Frame();
  EXPECT_EQ(CountTagged("UIViewController"), 1);

  // Dismissed, it may be presented again: a new view is built. The presenter may dismiss too.
  root->Present(popup, false);
  EXPECT_TRUE(popup->IsViewLoaded());
  hooks.Take();
  root->Dismiss(false);
  EXPECT_EQ(hooks.Take(), (Strings{"root.ViewWillAppear", "popup.ViewWillDisappear", "popup.ViewDidDisappear",
                                   "root.ViewDidAppear", "popup.ViewWillUnload"}));
}

TEST_F(ControllerPresentationTest, AnimatedTransitionsCatchTouchesUntilTheirAnimationEnds) {
  auto root = MakeRootScreen();
  hooks.Take();
  auto popup = Make("popup");
  root->Present(popup, true, Note("presented"));
  EXPECT_EQ(hooks.Take(), (Strings{"popup.ViewDidLoad", "popup.ViewWillAppear", "root.ViewWillDisappear"}));
  EXPECT_EQ(CountTagged("UIGlobalCatchView"), 1);
  EXPECT_TRUE(Active(*root));
  auto& rect = popup->MainView().RectFrame();
  const auto bottom = Velmo::UI::UIAnimationExtension::GetWorldPositionFor(
      rect, Velmo::UI::UIAnimationPosition::OffscreenBottom);
  EXPECT_NEAR(rect.Position().y, bottom.y, 0.01f);  // the default show slides up from below

  Frames(10);
  EXPECT_TRUE(hooks.Take().empty());
  Animate();
  EXPECT_EQ(hooks.Take(), (Strings{"root.ViewDidDisappear", "popup.ViewDidAppear", "presented"}));
  EXPECT_EQ(CountTagged("UIGlobalCatchView"), 0);
  EXPECT_FALSE(Active(*root));
  const auto middle =
      Velmo::UI::UIAnimationExtension::GetWorldPositionFor(rect, Velmo::UI::UIAnimationPosition::Middle);
  EXPECT_NEAR(rect.Position().y, middle.y, 0.01f);

  popup->Dismiss(true, Note("dismissed"));
  EXPECT_EQ(hooks.Take(), (Strings{"root.ViewWillAppear", "popup.ViewWillDisappear"}));
  EXPECT_TRUE(Active(*root));
  EXPECT_EQ(CountTagged("UIGlobalCatchView"), 1);
  Animate();
  EXPECT_EQ(hooks.Take(),
            (Strings{"popup.ViewDidDisappear", "root.ViewDidAppear", "dismissed", "popup.ViewWillUnload"}));
  EXPECT_EQ(CountTagged("UIGlobalCatchView"), 0);
}

TEST_F(ControllerPresentationTest, WithoutShowOrHideAnimationAnAnimatedTransitionIsImmediate) {
  auto root = MakeRootScreen();
  auto popup = Make("popup");
  popup->showAnimation = nullptr;
  popup->hideAnimation = nullptr;
  hooks.Take();
  root->Present(popup, true, Note("presented"));
  EXPECT_EQ(hooks.Take().back(), "presented");
  popup->Dismiss(true, Note("dismissed"));
  EXPECT_EQ(hooks.Take(), (Strings{"root.ViewWillAppear", "popup.ViewWillDisappear", "popup.ViewDidDisappear",
                                   "root.ViewDidAppear", "dismissed", "popup.ViewWillUnload"}));
}

TEST_F(ControllerPresentationTest, DismissingAChainUnloadsTheMiddleAtOnceAndHidesTheTop) {
  auto x = MakeRootScreen("X");
  auto a = MakeBackdropPopup("A");
  auto t = MakeBackdropPopup("T");
  x->Present(a, false);
  a->Present(t, false);
  EXPECT_EQ(hooks.Take(), (Strings{"X.ViewDidLoad", "X.ViewWillAppear", "X.ViewDidAppear", "A.ViewDidLoad",
                                   "A.ViewWillAppear", "X.ViewWillDisappear", "X.ViewDidDisappear", "A.ViewDidAppear",
                                   "T.ViewDidLoad", "T.ViewWillAppear", "A.ViewWillDisappear",
                                   "A.backdrop.SetActive(false)", "A.ViewDidDisappear", "T.ViewDidAppear"}));
  auto aBackdrop = a->presentation.lock()->backdrop;

  x->Dismiss(true, Note("dismissed"));
  EXPECT_EQ(hooks.Take(),
            (Strings{"A.ViewWillUnload", "A.backdrop.Unload", "X.ViewWillAppear", "T.ViewWillDisappear"}));
  EXPECT_FALSE(a->IsViewLoaded());
  EXPECT_TRUE(aBackdrop->IsDestroyPending());
  EXPECT_TRUE(Active(*x));
  EXPECT_EQ(t->presentationController->presenting(), x);

  Animate();
  EXPECT_EQ(hooks.Take(), (Strings{"T.ViewDidDisappear", "X.ViewDidAppear", "T.backdrop.Unload", "dismissed",
                                   "T.ViewWillUnload"}));
  EXPECT_EQ(x->presentedViewController(), nullptr);
  EXPECT_FALSE(t->IsViewLoaded());
}

TEST_F(ControllerPresentationTest, DismissingTheTopOfAChainShowsTheBackdropBelowAgain) {
  auto x = MakeRootScreen("X");
  auto a = MakeBackdropPopup("A");
  auto t = Make("T");
  x->Present(a, false);
  a->Present(t, false);
  hooks.Take();
  t->Dismiss(false);
  EXPECT_EQ(hooks.Take(), (Strings{"A.ViewWillAppear", "A.backdrop.SetActive(true)", "T.ViewWillDisappear",
                                   "T.ViewDidDisappear", "A.ViewDidAppear", "T.ViewWillUnload"}));
  EXPECT_EQ(a->presentedViewController(), nullptr);
  EXPECT_EQ(x->presentedViewController(), a);
}

TEST_F(ControllerPresentationTest, ATabCoveredByAScreenHidesTheTabBarUntilItReturns) {
  auto root = MakeRoot();
  root->SetSelectedIndex(0);
  auto& tab = *root->tabs[0];
  auto popup = Make("popup");
  tab.Present(popup, true);
  EXPECT_TRUE(Active(*root));
  EXPECT_TRUE(Active(tab));
  Animate();
  EXPECT_FALSE(Active(tab));
  EXPECT_FALSE(Active(*root));

  popup->Dismiss(true);
  EXPECT_TRUE(Active(tab));  // before the hide animation starts
  EXPECT_TRUE(Active(*root));
  Animate();
  EXPECT_TRUE(Active(tab));
  EXPECT_TRUE(Active(*root));
}

TEST_F(ControllerPresentationTest, OrientationChangesReachEveryControllerNotUnloaded) {
  auto neverShown = Make("neverShown");
  auto root = MakeRootScreen();
  auto dismissed = Make("dismissed");
  root->Present(dismissed, false);
  dismissed->Dismiss(false);
  auto later = Make("later");
  hooks.Take();
  UIViewController::OrientationDidChange();
  EXPECT_EQ(hooks.Take(),
            (Strings{"neverShown.OrientationDidChange", "root.OrientationDidChange", "later.OrientationDidChange"}));

  // Presented again, a dismissed controller hears the changes again.
  root->Present(dismissed, false);
  hooks.Take();
  UIViewController::OrientationDidChange();
  EXPECT_EQ(hooks.Take(), (Strings{"neverShown.OrientationDidChange", "root.OrientationDidChange",
                                   "later.OrientationDidChange", "dismissed.OrientationDidChange"}));

  // A controller that goes away stops listening.
  later.reset();
  neverShown.reset();
  UIViewController::OrientationDidChange();
  EXPECT_EQ(hooks.Take(), (Strings{"root.OrientationDidChange", "dismissed.OrientationDidChange"}));
}

TEST_F(ControllerPresentationTest, OneTouchCatcherAtATimeOnTheTopmostLayer) {
  auto root = MakeRootScreen();
  int caught = 0;
  UIViewController::AddGlobalCatch([&](Engine::UI::PointerEventData&) { ++caught; });
  auto& catcher = UIViewController::AddGlobalCatch([&](Engine::UI::PointerEventData&) { caught += 10; });
  EXPECT_EQ(CountTagged("UIGlobalCatchView"), 1);
  const auto* canvas = catcher.GetGameObject().GetComponent<Engine::UI::Canvas>();
  EXPECT_EQ(canvas->SortingLayerID(), Engine::SortingLayers::TopLayer());
  EXPECT_EQ(canvas->SortingOrder(), 10000);
  EXPECT_TRUE(canvas->OverrideSorting());
  EXPECT_EQ(catcher.BackgroundColor().a, 0);
  Tap(Px(100, 200));
  EXPECT_EQ(caught, 10);

  // The temporary catcher of a transition hands touches to the controller.
  root->ReplaceGlobalCatchByTemporaryCatchViewOver();
  hooks.Take();
  Tap(Px(30, 30));
  EXPECT_EQ(caught, 10);
  EXPECT_EQ(hooks.Take(), (Strings{"root.TransitionClick"}));

  // Any end of a presentation removes every catcher, also one a screen added itself.
  UIViewController::AddGlobalCatch(nullptr);
  root->Present(Make("popup"), false);
  EXPECT_EQ(CountTagged("UIGlobalCatchView"), 0);
  Frame();
  EXPECT_TRUE(app.GetScene().FindGameObjectsWithTag("UIGlobalCatchView", true).empty());
}

TEST_F(ControllerPresentationTest, DismissingWhatPresentsNothingAndWasNotPresentedIsLoggedAndIgnored) {
  auto root = MakeRootScreen();
  hooks.Take();
  root->Dismiss(false, Note("dismissed"));
  auto popup = Make("popup");
  root->Present(popup, false);
  popup->Dismiss(false);
  hooks.Take();
  popup->Dismiss(false, Note("dismissed"));  // a second time
  EXPECT_TRUE(hooks.Take().empty());
  EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 2u);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[UIViewController] Dismiss: RecordingController presents nothing"));
}

TEST_F(ControllerPresentationTest, TheRootCanvasIsMadeOnceAtTheDeviceScale) {
  Engine::UI::Canvas& canvas = UIViewController::RootCanvas();
  EXPECT_EQ(&UIViewController::RootCanvas(), &canvas);
  const Engine::GameObject& object = canvas.GetGameObject();
  EXPECT_EQ(object.Name(), "MainCanvas_Generated");
  EXPECT_EQ(object.Tag(), "MainCanvas");
  EXPECT_EQ(canvas.SortingLayerName(), "Default");
  EXPECT_EQ(canvas.SortingOrder(), 0);
  EXPECT_EQ(canvas.GetRenderMode(), Engine::UI::RenderMode::ScreenSpaceCamera);
  EXPECT_FLOAT_EQ(object.GetComponent<Engine::UI::CanvasScaler>()->ScaleFactor(), 2);
  EXPECT_NE(object.GetComponent<Engine::UI::RectMask2D>(), nullptr);
  EXPECT_NE(object.GetComponent<Engine::UI::GraphicRaycaster>(), nullptr);
  EXPECT_FLOAT_EQ(canvas.GetRectTransform().Size().x, 200);
}

TEST_F(ControllerPresentationTest, DisplayOverPutsACanvasAboveAnother) {
  auto& parent = RootCanvas("parent");
  parent.SetSortingLayerName("UI");
  parent.SetSortingOrder(200);
  auto& child = Engine::UI::CreateUIObject("child").AddComponent<Engine::UI::Canvas>();
  Velmo::UI::CanvasExtensions::DisplayOver(child, parent, 5);
  EXPECT_EQ(child.SortingLayerName(), "UI");
  EXPECT_EQ(child.SortingOrder(), 205);
  Velmo::UI::CanvasExtensions::DisplayOver(child, "HUD", 40, -50);
  EXPECT_EQ(child.SortingLayerName(), "HUD");
  EXPECT_EQ(child.SortingOrder(), -10);
  EXPECT_EQ(Velmo::UI::SortingLayerExtensions::GetTopLayer(), Engine::SortingLayers::NameToIndex("Topmost"));
}

}  // namespace
