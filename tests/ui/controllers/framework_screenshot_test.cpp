// Headless screenshots of the framework's screens: a tab bar with a badge, a popup over a
// blurred capture of it, and a popup over a coloured backdrop.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "tests/ui/controllers/controller_test.h"
#include "tests/ui/controllers/screenshot_reference.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/colored_presentation_controller.h"
#include "ui/tabbar/tab_bar_view.h"

namespace {

using Velmo::UI::UIViewController;

// Used for both the device resolution and the headless renderer, which have to agree for the
// layout to fill the captured picture.
constexpr int kWidth = 144, kHeight = 256;

std::shared_ptr<Engine::Sprite> Square(Engine::Color32 color) {
  auto texture = Engine::Texture2D::Create(8, 8);
  texture->Fill(color);
  texture->Apply();
  return Engine::Sprite::FromTexture(texture);
}

// The image is returned so that callers can parent more objects to it, as the popup does with its
// title.
Engine::UI::Image& Box(Engine::Transform& parent, Engine::Vector2 size, Engine::Vector2 at, Engine::Color color) {
  auto& rect = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("box", &parent));
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  auto& image = rect.GetGameObject().AddComponent<Engine::UI::Image>();
  image.SetColor(color);
  return image;
}

// A tab with coloured icons and some content to blur.
class ShotTab : public Testing::TabController {
 public:
  // The name becomes the controller's label, which TabController hands to the tab bar as the item
  // text.
  ShotTab(Testing::HookLog& log, std::string name, Engine::Color content)
      : TabController(log, std::move(name)), content_(content) {}
  std::shared_ptr<Engine::Sprite> TabBarItemSelectedSprite() override { return Square({231, 118, 156, 255}); }
  std::shared_ptr<Engine::Sprite> TabBarItemUnselectedSprite() override { return Square({150, 145, 145, 255}); }
  // Does not call the recording version, so these tabs log no ViewDidLoad entry. The two small
  // boxes line up with the outer edges of the wide one: 30 + 40 / 2 = 50 = 100 / 2.
  void ViewDidLoad() override {
    MainView().SetBackgroundColor({0.94f, 0.92f, 0.92f, 1});
    Engine::Transform& view = MainView().GetTransform();
    Box(view, {100, 50}, {0, 60}, content_);
    Box(view, {40, 40}, {-30, 0}, {0.2f, 0.6f, 0.3f, 1});
    Box(view, {40, 40}, {30, 0}, {0.95f, 0.6f, 0.1f, 1});
  }

 private:
  Engine::Color content_;
};

class ShotTabBar : public Velmo::UI::TabBarViewController {
 public:
  explicit ShotTabBar(Testing::HookLog& log) : log_(log) {}
  void ViewDidLoad() override {
    TabBarViewController::ViewDidLoad();
    // Colours and names are paired by index with the loop below; adding a tab means extending both
    // arrays and the loop's bound.
    const Engine::Color colours[] = {{0.2f, 0.4f, 0.9f, 1}, {0.5f, 0.2f, 0.7f, 1}, {0.1f, 0.7f, 0.7f, 1}, {0.9f, 0.2f, 0.2f, 1}};
    const char* names[] = {"Library", "Daily", "Gems", "Gallery"};
    for (int i = 0; i < 4; ++i) AddController(std::make_shared<ShotTab>(log_, names[i], colours[i]));
  }

 private:
  Testing::HookLog& log_;
};

// A card with a title in the middle of an otherwise clear popup.
class CardPopup : public Testing::RecordingController, public Velmo::UI::TransitioningDelegate {
 public:
  // The popup is its own transitioning delegate, so presenting it asks the method below which
  // backdrop to build.
  CardPopup(Testing::HookLog& log, bool blurred) : RecordingController(log, "card"), blurred_(blurred) {
    transitioningDelegate = this;
  }
  std::shared_ptr<Velmo::UI::PresentationController> PresentationController(
      const std::shared_ptr<UIViewController>& presented, const std::shared_ptr<UIViewController>& presenting) override {
    if (blurred_) return std::make_shared<Velmo::UI::BlurPresentationController>(presented, presenting);
    // The final argument turns off dismissal by tapping the backdrop.
    return std::make_shared<Velmo::UI::ColoredPresentationController>(presented, presenting,
                                                                      Engine::Color{0.94f, 0.92f, 0.92f, 1}, false);
  }
  void ViewDidLoad() override {
    // With its own background on, the popup would cover the backdrop that the picture is meant to
    // show.
    MainView().SetBackgroundActive(false);
    auto& card = Box(MainView().GetTransform(), {110, 70}, {0, 10}, Engine::Color::White());
    auto& title = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("title", &card.GetTransform()));
    title.SetSizeDelta({100, 30});
    auto& label = title.GetGameObject().AddComponent<Engine::UI::Label>();
    label.SetText("Popup");
    label.SetFontSize(18);
    label.SetColor({0.2f, 0.2f, 0.2f, 1});
    label.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
  }

 private:
  bool blurred_;
};

class FrameworkScreenshotTest : public Testing::ControllerTest {
 protected:
  // The body runs after the base fixture's set-up and replaces its screen settings. Device,
  // renderer and tint are set before the tab bar is created, so that its first layout already uses
  // them.
  FrameworkScreenshotTest() {
    // As the shell's start-up does, from the layout configuration.
    Velmo::UI::TabBarView::selectedTextTintColor = {0.90588236f, 0.4627451f, 0.6117647f, 1};
    Engine::Device::Current().SetResolution(kWidth, kHeight);
    // At scale 1 a unit is a pixel, so the 110 unit card fits the 144 pixel width. At the base
    // fixture's scale of 2 the screen would be just 72 units wide.
    Engine::Device::Current().SetScaleFactor(1);
    Engine::Device::Current().SetInsets({});
    Engine::Render::Renderer::Get().CreateHeadless(kWidth, kHeight);
    root = std::make_shared<ShotTabBar>(hooks);
    UIViewController::SetRootController(root);
    root->SetSelectedIndex(0);
    root->SetBadgeOn(2, 3);
    Frames(3);  // the badge's shape renders at the end of a frame and shows in the next
  }
  // The tint is a static shared by all tab bars, so a changed value would leak into later tests.
  ~FrameworkScreenshotTest() override { Velmo::UI::TabBarView::selectedTextTintColor = savedTint_; }
  std::shared_ptr<Engine::Texture2D> Screen() { return Engine::Render::Renderer::Get().CaptureScreen(); }
  std::shared_ptr<ShotTabBar> root;

 private:
  // This initialiser runs before the constructor's body, so it saves the tint from before the
  // fixture changes it.
  Engine::Color savedTint_ = Velmo::UI::TabBarView::selectedTextTintColor;
};

TEST_F(FrameworkScreenshotTest, ATabBarWithABadge) { EXPECT_TRUE(Testing::MatchesFrameworkReference(*Screen(), "tab_bar_badge.png")); }

TEST_F(FrameworkScreenshotTest, APopupOverABlurredCapture) {
  // Presented by the selected tab without animation. The blur is made a frame after the popup
  // appears, so capturing straight away would miss it.
  root->ActiveController()->Present(std::make_shared<CardPopup>(hooks, true), false);
  Frames(3);
  EXPECT_TRUE(Testing::MatchesFrameworkReference(*Screen(), "blurred_popup.png"));
}

TEST_F(FrameworkScreenshotTest, APopupOverAColouredBackdrop) {
  root->ActiveController()->Present(std::make_shared<CardPopup>(hooks, false), false);
  // Forty frames are about 0.67 s at 60 frames per second, past the half-second fade, so the
  // capture shows the final colour.
  Frames(40);  // the backdrop fades in over the presenter's show duration
  EXPECT_TRUE(Testing::MatchesFrameworkReference(*Screen(), "colored_popup.png"));
}

}  // namespace
