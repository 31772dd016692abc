/*
 * Checks how blurred and coloured backdrops follow the popup they belong to, along with loading
 * views and overlays. A test presents a popup from the root; the popup, as its own transitioning
 * delegate, calls a factory supplied by the fixture, which builds the presentation controller and
 * keeps a weak pointer to it. Through that pointer the tests reach the backdrop's view while
 * frames, taps and dismissals move it on. Time is counted in frames, 60 to the second, so 15
 * frames are a quarter of a second. The hook log shows when the popup itself appears or leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/templates.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/tween/tweening.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "foundation/device/device_utility.h"
#include "tests/ui/controllers/controller_test.h"
#include "ui/buttons/better_button.h"
#include "ui/controllers/blur_effect_view.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/colored_presentation_controller.h"
#include "ui/controllers/colored_presentation_view.h"
#include "ui/controllers/loading_view.h"
#include "ui/controllers/overlay_view.h"
#include "ui/controllers/packaged_sprites.h"

namespace {

using Testing::HookLog;
using Testing::RecordingController;
using Testing::Strings;
using Velmo::UI::BlurEffectView;
using Velmo::UI::BlurPresentationController;
using Velmo::UI::ColoredPresentationController;
using Velmo::UI::ColoredPresentationView;
using Velmo::UI::UIViewController;

// A popup whose own background is off (the backdrop shows through) and whose presentation is
// made by the test.
class Popup : public RecordingController, public Velmo::UI::TransitioningDelegate {
 public:
  using Make = std::function<std::shared_ptr<Velmo::UI::PresentationController>(
      const std::shared_ptr<UIViewController>&, const std::shared_ptr<UIViewController>&)>;
  Popup(HookLog& log, std::string name, Make make, float showDuration = 0.5f)
      : RecordingController(log, std::move(name)), make_(std::move(make)), showDuration_(showDuration) {
    transitioningDelegate = this;
  }
  std::shared_ptr<Velmo::UI::PresentationController> PresentationController(
      const std::shared_ptr<UIViewController>& presented, const std::shared_ptr<UIViewController>& presenting) override {
    return make_(presented, presenting);
  }
  void ViewDidLoad() override {
    // Calls the recording version so that the popup's ViewDidLoad entry is still logged.
    RecordingController::ViewDidLoad();
    MainView().SetBackgroundActive(false);
  }
  // Sets the popup's own slide time. The coloured backdrop fades over the presenter's duration
  // instead, which lets a test tell the two apart.
  float ShowAnimationDuration() override { return showDuration_; }

 private:
  Make make_;
  float showDuration_;
};

class PresentationTest : public Testing::ControllerTest {
 protected:
  // The renderer has to exist and one frame has to be drawn before a popup is presented, or the
  // blur would have no screen content to capture.
  PresentationTest() {
    Engine::Render::Renderer::Get().CreateHeadless(400, 800);
    root = Make("root");
    UIViewController::SetRootController(root);
    Frame();  // the screen the blur captures
  }
  std::shared_ptr<Popup> BlurPopup(std::function<void(BlurPresentationController&)> setUp = nullptr) {
    // The lambda outlives this call inside the popup, so setUp is captured by value. It runs
    // before the controller is handed over, so its settings are in place when the view is shown.
    return std::make_shared<Popup>(hooks, "popup", [this, setUp](const auto& presented, const auto& presenting) {
      auto p = std::make_shared<BlurPresentationController>(presented, presenting);
      if (setUp) setUp(*p);
      blur = p;
      return p;
    });
  }
  std::shared_ptr<Popup> ColoredPopup(bool tapToDismiss, float showDuration = 0.5f) {
    return std::make_shared<Popup>(
        hooks, "popup",
        [this, tapToDismiss](const auto& presented, const auto& presenting) {
          auto p = std::make_shared<ColoredPresentationController>(presented, presenting,
                                                                   Engine::Color{0.94f, 0.92f, 0.92f, 0.8f}, tapToDismiss);
          colored = p;
          return p;
        },
        showDuration);
  }
  // Neither pointer is checked: call this while the blur presentation is alive and still has its
  // view.
  BlurEffectView& Effect() { return *blur.lock()->EffectView(); }
  static float Alpha(const Engine::UI::Graphic& g) { return g.Color().a; }
  // Whether the popup started leaving since the log was last taken.
  bool Dismissing() {
    // Taking the log empties it, so each call reports on the events since the previous one.
    const Strings entries = hooks.Take();
    return std::find(entries.begin(), entries.end(), "popup.ViewWillDisappear") != entries.end();
  }
  Engine::UI::Image& Cross() {
    // The cross is the graphic that the close button targets, so its colour and sprite are read
    // from there.
    return *dynamic_cast<Engine::UI::Image*>(Effect()._closableButton->TargetGraphic());
  }
  // The cross's centre (offset 15 from the left, 21 below the safe area's top, 28 units square).
  static Engine::Vector2 CrossPoint() {
    // Worked out in units from the bottom left: x is 15 + 28 / 2 = 29, and y is the 400 unit
    // height (800 pixels at scale 2) less 21 + 28 / 2 = 35 and the inset.
    return Px(29, 400 - 35 - Velmo::Utility::DeviceUtility::SafeAreaInset().top);
  }

  std::shared_ptr<RecordingController> root;
  // Weak, so that the fixture does not keep a presentation alive after its popup is gone.
  std::weak_ptr<BlurPresentationController> blur;
  std::weak_ptr<ColoredPresentationController> colored;
};

TEST_F(PresentationTest, ABlurredPresentationWithoutAnimationShowsTheBlurOnceThePopupHasAppeared) {
  auto popup = BlurPopup();
  // Starts as true so that the check below also fails if the callback did not run during Present.
  bool blurShownAtCallback = true;
  root->Present(popup, false, [&] { blurShownAtCallback = Effect().IsDisplayed(); });
  EXPECT_FALSE(blurShownAtCallback);
  EXPECT_EQ(hooks.entries.back(), "popup.ViewDidAppear");
  BlurEffectView& effect = Effect();
  EXPECT_TRUE(effect.IsDisplayed());
  EXPECT_EQ(Alpha(*effect._image), 1);
  EXPECT_EQ(Alpha(Cross()), 1);
  EXPECT_FALSE(Engine::Tweening::IsTweening("BlurEffectViewDoShow"));

  // Between the popup and the screen under it.
  const auto* canvas = effect.GetGameObject().GetComponent<Engine::UI::Canvas>();
  // The blur sorts 50 below its popup, and as a sibling it sits directly before the popup under
  // the root canvas.
  EXPECT_EQ(canvas->SortingOrder(), OrderOf(*popup) - 50);
  EXPECT_EQ(effect.GetTransform().Parent(), &UIViewController::RootCanvas().GetTransform());
  EXPECT_EQ(effect.GetTransform().GetSiblingIndex() + 1, popup->MainView().GetTransform().GetSiblingIndex());
  // The names in the text are the controllers' class names, not the labels "popup" and "root" that
  // the test gave them.
  EXPECT_EQ(effect.GetGameObject().Name(), "BlurEffectView. Presented: Popup Presenting: RecordingController");

  // The cross: the packaged sprite in the default colour, 28 units square, 15 from the left
  // and 21 from the top.
  EXPECT_EQ(Cross().GetSprite(), Velmo::UI::PackagedSprites::Load("BlurEffectViewCloseButton"));
  EXPECT_EQ(Cross().GetSprite()->Name(), "BlurEffectViewCloseButton");
  // World units are pixels here, at scale 2: the left edge is 15 * 2 = 30 and the width 28 * 2 =
  // 56.
  const Engine::Rect cross = effect._topLeftContainerRectFrame->WorldRect();
  EXPECT_NEAR(cross.x, 30, 0.01f);
  const float inset = Velmo::Utility::DeviceUtility::SafeAreaInset().top;
  EXPECT_NEAR(cross.YMax(), 800 - 2 * (21 + inset), 0.01f);
  EXPECT_NEAR(cross.width, 56, 0.01f);

  // The blur is made the frame after, at an eighth of the screen.
  EXPECT_EQ(effect.FinalBlur(), nullptr);
  Frame();
  ASSERT_NE(effect.FinalBlur(), nullptr);
  // An eighth of the 400 x 800 screen is 50 x 100.
  EXPECT_EQ(effect.FinalBlur()->Width(), 50);
  EXPECT_EQ(effect.FinalBlur()->Height(), 100);
  EXPECT_EQ(effect._image->GetTexture(), effect.FinalBlur());
}

TEST_F(PresentationTest, AnAnimatedBlurFadesInWithThePopupAndTakesTapsOnlyOnceShown) {
  auto popup = BlurPopup();
  root->Present(popup, true);
  BlurEffectView& effect = Effect();
  EXPECT_TRUE(Engine::Tweening::IsTweening("BlurEffectViewDoShow"));
  EXPECT_FALSE(effect.IsDisplayed());
  Frames(15);  // a quarter of a second: the linear fade is half way
  // One frame of a half-second linear fade changes alpha by about 0.033, so the tolerance allows
  // for being one frame off.
  EXPECT_NEAR(Alpha(*effect._image), 0.5f, 0.05f);
  EXPECT_FALSE(effect.IsDisplayed());
  // Brings the total to 35 frames, past the 30 that the fade needs, so the view now counts as
  // displayed.
  Frames(20);
  EXPECT_TRUE(effect.IsDisplayed());
  EXPECT_EQ(Alpha(*effect._image), 1);
  EXPECT_EQ(hooks.entries.back(), "popup.ViewDidAppear");

  // The default cross dismisses the popup, animated; the blur fades out with it and takes no
  // further taps.
  hooks.Take();
  Tap(CrossPoint());
  // Both hooks fire within the tap, the returning screen's before the leaving popup's. The Did
  // hooks follow after the animation.
  EXPECT_EQ(hooks.Take(), (Strings{"root.ViewWillAppear", "popup.ViewWillDisappear"}));
  EXPECT_FALSE(effect.IsDisplayed());
  EXPECT_TRUE(Engine::Tweening::IsTweening("BlurEffectViewDoHide"));
  Frames(40);
  EXPECT_EQ(hooks.Take(), (Strings{"popup.ViewDidDisappear", "root.ViewDidAppear", "popup.ViewWillUnload"}));
  Frame();
  // Asked through the controller because the view has been destroyed by now and the effect
  // reference must not be used.
  EXPECT_EQ(blur.lock()->EffectView(), nullptr);
}

TEST_F(PresentationTest, ABlurredPopupDismissedWithoutAnimationLosesItsBlurAtOnce) {
  auto popup = BlurPopup();
  root->Present(popup, false);
  // A Ref turns false once its object is destroyed, so it can still be tested after the frame
  // below, where a plain reference would dangle.
  Engine::Ref<BlurEffectView> effect(&Effect());
  popup->Dismiss(false);
  EXPECT_TRUE(effect->GetGameObject().IsDestroyPending());
  EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Engine::Tweening::IsTweening("BlurEffectViewDoHide"));
  Frame();
  EXPECT_FALSE(effect);
  // Dismissal has to reach the view while it still exists; otherwise the controller would log this
  // error.
  EXPECT_FALSE(log.Contains(Engine::LogType::Error, "EffectView is null"));
}

TEST_F(PresentationTest, BackgroundInteractionsDecideWhatTapsOnTheBlurAndTheCrossDo) {
  struct Case {
    bool background, icon;
    bool blurTapDismisses, crossShown;
  };
  // The first flag decides whether a tap on the blur dismisses, the second whether the cross is
  // shown. All four combinations are covered, so neither setting can stand in for the other.
  for (const Case c : {Case{false, false, false, false}, Case{true, false, true, false}, Case{true, true, true, true},
                       Case{false, true, false, true}}) {
    SCOPED_TRACE(testing::Message() << "background " << c.background << " icon " << c.icon);
    auto popup = BlurPopup([&](BlurPresentationController& p) { p.SetBackgroundInteractions(c.background, c.icon); });
    root->Present(popup, false);
    EXPECT_EQ(Effect()._closableButton->GetGameObject().ActiveSelf(), c.crossShown);
    // Drops the entries from presenting, so that Dismissing sees just the effect of the taps.
    hooks.Take();
    Tap(Px(100, 100));  // on the blur, away from the popup's content
    EXPECT_EQ(Dismissing(), c.blurTapDismisses);
    // If the blur tap has already started the dismissal, the popup is leaving and the cross can no
    // longer be tried.
    if (!c.blurTapDismisses) {
      Tap(CrossPoint());
      EXPECT_EQ(Dismissing(), c.crossShown);
    }
    // Leaves time for an animated dismissal to end. With both flags off nothing dismissed the
    // popup, so it is removed by hand, and the extra frame completes the destruction before the
    // next case presents again.
    Frames(40);
    if (root->presentedViewController()) popup->Dismiss(false);
    Frame();
  }
}

TEST_F(PresentationTest, ClickActionsCrossColourAndAnImageThatTakesNoTouches) {
  int clicks = 0;
  auto popup = BlurPopup([&](BlurPresentationController& p) {
    // A click action replaces the default dismissal: after the tap on the cross the count is 1 and
    // the popup is still presented.
    p.SetClickAction([&] { ++clicks; });
    p.SetCrossColor({0, 1, 0, 1});
    p.SetImageRaycastTarget(false);
  });
  root->Present(popup, false);
  EXPECT_EQ(Cross().Color().g, 1);
  EXPECT_FALSE(Effect()._image->RaycastTarget());
  Tap(Px(100, 100));  // nothing takes it
  EXPECT_EQ(clicks, 0);
  Tap(CrossPoint());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(root->presentedViewController(), popup);
}

TEST_F(PresentationTest, ABlurCoveredByAnotherPopupIsHiddenUntilItReturns) {
  auto popup = BlurPopup();
  root->Present(popup, false);
  BlurEffectView& effect = Effect();
  auto second = Make("second");
  // Presented from the popup rather than the root, so that the popup and its blur are what gets
  // covered. Hiding and showing again are checked without a frame in between.
  popup->Present(second, false);
  EXPECT_FALSE(effect.GetGameObject().ActiveSelf());
  second->Dismiss(false);
  EXPECT_TRUE(effect.GetGameObject().ActiveSelf());
}

TEST_F(PresentationTest, AMissingBlurViewIsLoggedNeverFatal) {
  auto shown = Make("shown");
  // Built by hand and not passed through Present, so it has no effect view. Both calls have to log
  // and return, with the presented name falling back to "NA" while the presenter's is still found.
  BlurPresentationController p(shown, root);
  p.SetActive(false);
  p.Unload();
  EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                           "[BlurPresentationController] EffectView is null during SetActive called(False). "
                           "Presented: NA Presenting: RecordingController"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Error getting presented UIViewController name: "));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                           "[BlurPresentationController] EffectView is null during Unload(). Presented: NA"));
}

TEST_F(PresentationTest, AColouredBackdropFadesOverThePresentersDurationAndMayDismissOnTap) {
  // The popup slides for 2 s while the root keeps the default half second, so the backdrop's
  // timing reveals whose duration it uses.
  auto popup = ColoredPopup(true, 2.0f);
  root->Present(popup, true);
  ColoredPresentationView& backdrop = *colored.lock()->EffectView();
  Engine::Ref<ColoredPresentationView> alive(&backdrop);
  EXPECT_EQ(backdrop.GetGameObject().Name(), "TransparentView for Popup");
  EXPECT_EQ(backdrop.GetGameObject().GetComponent<Engine::UI::Canvas>()->SortingOrder(), OrderOf(*popup) - 50);
  EXPECT_EQ(backdrop.backgroundImage->Color().a, 0);
  Frames(15);  // half the time, eased OutQuad
  // OutQuad half way gives 1 - (1 - 0.5)^2 = 0.75 of the final alpha of 0.8, about 0.6.
  EXPECT_NEAR(backdrop.backgroundImage->Color().a, 0.8f * 0.75f, 0.05f);
  EXPECT_NEAR(backdrop.backgroundImage->Color().r, 0.94f, 1e-4f);
  Frames(16);
  EXPECT_NEAR(backdrop.backgroundImage->Color().a, 0.8f, 1e-4f);  // at 0.5 s, while the popup still slides
  EXPECT_EQ(root->presentedViewController(), popup);

  // Together with the 31 frames above this passes the 120 frames of the 2 s slide, so the tap
  // lands on a popup at rest.
  Frames(100);
  Tap(Px(100, 100));
  EXPECT_EQ(hooks.entries.back(), "popup.ViewWillDisappear");
  Frames(15);
  // The fade out uses the same curve: half way, 0.75 of it is done and a quarter of 0.8, about
  // 0.2, remains.
  EXPECT_NEAR(backdrop.backgroundImage->Color().a, 0.8f * 0.25f, 0.05f);
  Frames(30);
  EXPECT_EQ(hooks.entries.back(), "popup.ViewWillUnload");
  EXPECT_FALSE(alive);
}

// The wait lets the backdrop finish fading in, so the tap is not ignored merely because it came
// too early.
TEST_F(PresentationTest, AColouredBackdropWithoutTapToDismissKeepsThePopup) {
  auto popup = ColoredPopup(false);
  root->Present(popup, false);
  Frames(40);
  Tap(Px(100, 100));
  EXPECT_EQ(root->presentedViewController(), popup);
}

TEST_F(PresentationTest, LoadingViewsLieOnTopAndAreRemovedByTag) {
  auto& view = Velmo::UI::LoadingView::AddView();
  const auto* canvas = view.GetGameObject().GetComponent<Engine::UI::Canvas>();
  EXPECT_EQ(canvas->SortingLayerName(), "Topmost");
  EXPECT_EQ(canvas->SortingOrder(), 10000);
  EXPECT_EQ(view.GetGameObject().Tag(), "UILoadingView");
  EXPECT_NE(view.TextComponent(), nullptr);

  bool shown = false;
  // A starting alpha other than 0 shows that AnimateShow resets it before fading in.
  view.CanvasGroup().SetAlpha(0.3f);
  view.AnimateShow(0.5f, [&] { shown = true; });
  EXPECT_EQ(view.CanvasGroup().Alpha(), 0);
  Frames(15);
  EXPECT_NEAR(view.CanvasGroup().Alpha(), 0.75f, 0.05f);  // the default ease
  Frames(16);
  EXPECT_TRUE(shown);

  // A plain object that merely carries the tag is removed too: the tag decides, not the presence
  // of a LoadingView.
  auto& other = Engine::GameObject::Create("someone else's");
  other.SetTag("UILoadingView");
  Velmo::UI::LoadingView::RemoveViews();
  EXPECT_TRUE(view.GetGameObject().IsDestroyPending());
  EXPECT_TRUE(other.IsDestroyPending());
}

TEST_F(PresentationTest, OverlaysFadeOverHalfTheirDurationAndKeepTheirAlphaWhenRecoloured) {
  auto& object = Engine::UI::CreateUIObject("overlay", &UIViewController::RootCanvas().GetTransform());
  auto& overlay = object.AddComponent<Velmo::UI::OverlayView>();
  // The overlay's image and canvas are assigned by hand here, before the sorting and fade calls
  // that work on them.
  overlay.image = &object.AddComponent<Engine::UI::RawImage>();
  overlay.canvas = &object.AddComponent<Engine::UI::Canvas>();
  overlay.image->SetColor({1, 1, 1, 0});
  overlay.SetSorting(Engine::SortingLayers::NameToIndex("HUD"), 12);
  EXPECT_EQ(overlay.canvas->SortingLayerName(), "HUD");
  EXPECT_EQ(overlay.canvas->SortingOrder(), 12);
  // A duration of 1 s fades over half of that, 30 frames, so 31 frames are enough to reach full
  // alpha.
  overlay.FadeInOverlay(1);
  Frames(31);
  EXPECT_EQ(overlay.image->Color().a, 1);
  // The alpha of 0.2 passed in is ignored: recolouring keeps the 1 that the fade reached.
  overlay.SetBackgroundColor({0, 0, 1, 0.2f});
  EXPECT_EQ(overlay.image->Color().b, 1);
  EXPECT_EQ(overlay.image->Color().a, 1);
}

}  // namespace
