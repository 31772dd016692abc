/*
 * Checks the height of the strip behind an ad banner and the place of its close button as the
 * device insets change. A fake listener supplies the banner height and counts close taps, while
 * the fixture builds strips that report to it and lays them out. Insets have to be set before a
 * strip is made, since its layout reads them. A later change takes effect at the next layout.
 */
#include "ui_components/controls/ad_banner_background_view.h"

#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "tests/ui_components/component_test.h"

namespace {

using namespace Velmo::Components;
using Velmo::UI::Extensions;

// Stands in for the strip's owner: tests change the height between layouts and read the count
// after a tap.
struct Banner : ClosableAdBannerBackgroundView::IClosableAdBannerBackgroundViewEvents {
  float GetAdBannerHeight() override { return height; }
  void OnAdBannerCloseButtonClick() override { ++closes; }
  float height = 50;
  int closes = 0;
};

class AdBannerTest : public Testing::ComponentTest {
 protected:
  ClosableAdBannerBackgroundView& Make() {
    auto params = Engine::EditorAssets::Load<ParamViewClosableAdBannerBackground>(
        "ParamViews/AdBanner/ClosableAdBannerBackground");
    params->AdTopMargin = {8, 8, 8, false};
    params->ButtonLeftMargin = {8, 8, 8, false};
    auto& strip = ClosableAdBannerBackgroundView::CreateInstance<ClosableAdBannerBackgroundView>(
        "ClosableAdBannerBackgroundView", params, &banner, [&](Velmo::UI::UIView& view) {
          auto& closable = static_cast<ClosableAdBannerBackgroundView&>(view);
          // Passing the strip as the last argument makes it the button's listener; a tap goes from
          // the button to the strip and from there to the banner.
          IconButton::SetupSubInstance(*closable.CloseButton(), params->ParamViewIconButton, nullptr, &closable);
        });
    strip.RectFrame().SetParent(&canvas.GetTransform(), false);
    strip.SetLayout();
    return strip;
  }
  // Insets in pixels at scale 2: 68 at the bottom is 34 units.
  void Insets(int bottom, int left) {
    Engine::Device::Current().SetInsets({.top = 0, .bottom = bottom * 2, .left = left * 2, .right = 0});
  }
  Banner banner;
};

TEST_F(AdBannerTest, TheStripCoversTheInsetTheBannerAndItsMargin) {
  struct Case {
    int bottomInset;
    float bannerHeight, height;
  };
  // The height is inset + banner + margin: 34 + 50 + 8 = 92, 0 + 50 + 8 = 58 and 0 + 90 + 8 = 98.
  for (const Case& c : {Case{34, 50, 92}, Case{0, 50, 58}, Case{0, 90, 98}}) {
    Insets(c.bottomInset, 0);
    banner.height = c.bannerHeight;
    auto& strip = Make();
    EXPECT_NEAR(Extensions::Height(strip.RectFrame()), c.height, 1e-3) << c.bottomInset << " " << c.bannerHeight;
  }
  // Asked again at every layout.
  Insets(0, 0);
  auto& strip = Make();
  banner.height = 60;
  // The strip was built with the old height, so reaching 60 + 8 = 68 depends on this layout asking
  // the listener again.
  strip.SetLayout();
  EXPECT_NEAR(Extensions::Height(strip.RectFrame()), 68, 1e-3);
}

TEST_F(AdBannerTest, TheCloseButtonMovesRightByTheLeftInsetAndReportsTaps) {
  Insets(0, 0);
  auto& plain = Make();
  const float x = Testing::EdgesIn(plain.CloseButton()->RectFrame(), plain.RectFrame()).left;
  EXPECT_NEAR(x, 8, 1e-3);
  EXPECT_NEAR(Extensions::Width(plain.CloseButton()->RectFrame()), 26, 1e-3);
  Insets(0, 20);
  auto& inset = Make();
  // The left inset is added to the margin: 20 + 8 = 28.
  EXPECT_NEAR(Testing::EdgesIn(inset.CloseButton()->RectFrame(), inset.RectFrame()).left, 28, 1e-3);
  Frame();
  const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(*inset.CloseButton()->_buttonContainer);
  Tap({r.x + r.width / 2, r.y + r.height / 2});
  // The first strip is still on the canvas and reports to the same banner, so a count of 1 also
  // means that the tap was not reported twice.
  EXPECT_EQ(banner.closes, 1);
}

}  // namespace
