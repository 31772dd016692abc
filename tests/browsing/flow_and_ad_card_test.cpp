// The two launchers that are popups: the flow popup and the ad-supported card, over the real
// content, content server and ad stand-in.
#include <gtest/gtest.h>

#include "browsing/ad_card/ad_sparvo_selection_view_controller.h"
#include "browsing/cells/sparvo_view_cell_animated.h"
#include "browsing/popups/flow_sparvo_selection_view_controller.h"
#include "engine/ui/canvas_group.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "services/analytics/analytics_description_context.h"
#include "services/remote_config/game_remote_config.h"
#include "tests/browsing/launcher_test_support.h"
#include "ui/buttons/loading_ring.h"
#include "ui/layout/rect_extensions.h"

namespace {

using Testing::Launcher::LauncherTest;
using Velmo::Analytics::AnalyticsDescriptionContext;
using Velmo::Loc::LocalisationPackageExtensions;
using Velmo::Sparvo::AdSparvoSelectionViewController;
using Velmo::Sparvo::FlowSparvoSelectionViewController;
using Velmo::Sparvo::GameRemoteConfig;

// The world rect's x and y name a corner, so half the size is added on each axis: a rect at (40,
// 500) of 120 by 120 gives (100, 560).
Engine::Vector2 Centre(const Velmo::UI::RectFrame& rect) {
  const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

class FlowPopupTest : public LauncherTest {
 protected:
  // Both callbacks capture the fixture, so the popup must not call them once the test has ended.
  // The popup is presented with animation, and the second that follows lets it settle before a
  // test taps a position in it.
  std::shared_ptr<FlowSparvoSelectionViewController> ShowFlow() {
    auto popup = std::make_shared<FlowSparvoSelectionViewController>(fox->GetFirstByNumbers(), [this] { ++enabled; },
                                                                     [this] { ++stopped; });
    launcher->Present(popup, true);
    Seconds(1);
    return popup;
  }
  // Counters of the popup's two callbacks: enabled belongs to the first one passed in ShowFlow,
  // stopped to the second.
  int enabled = 0, stopped = 0;
};

TEST_F(FlowPopupTest, ATapOnThePictureStartsTheLevelInTheFlowWithTheMainButtonsRing) {
  auto popup = ShowFlow();
  auto& view = *popup->View();
  EXPECT_EQ(view._mainButton->Text(), LocalisationPackageExtensions::Localized("flow.color.next"));
  EXPECT_EQ(view._newIconText->Text(), LocalisationPackageExtensions::Localized("thumbnail.new"));
  const auto& colors = fox->GetFirstByNumbers()->LevelColors();
  // Only the red channels are compared, here and for the text below, which is enough to tell that
  // the level's own colours were applied.
  EXPECT_EQ(view._mainButton->TopColor().r, colors.TopOblong.r);
  EXPECT_EQ(view._newIconText->Color().r, colors.Text.r);
  // An ASSERT, because the next line dereferences the context found here.
  ASSERT_TRUE(AnalyticsDescriptionContext::GetLast<AnalyticsDescriptionContext::RootContext>());
  EXPECT_EQ(AnalyticsDescriptionContext::GetLast<AnalyticsDescriptionContext::RootContext>()->Id,
            "FlowSparvoSelectionViewController");

  Tap(Px(100, 20));  // the blur does not dismiss
  Seconds(1);
  EXPECT_EQ(launcher->presentedViewController(), popup);

  // The picture comes from the content server some frames later, so the test polls for it before
  // tapping its container.
  ASSERT_TRUE(Until([&] { return view._image->GetTexture() != nullptr; }));  // the blank picture came
  Tap(Centre(*view._imageContainer));
  // Checked straight after the tap, before the wait for the level: the ring must start with the
  // tap even though the tap was on the picture and not on the button.
  EXPECT_TRUE(popup->IsLoading());
  EXPECT_TRUE(view._mainButton->LoadingRingComponent()->IsAnimating());
  ASSERT_TRUE(Until([&] { return popup->presentedViewController() != nullptr; }));
  // The level's screen is presented by the popup itself, not by the launcher. The cast gives null
  // for another kind of screen, which the ASSERT catches before the fields are read.
  auto game = std::dynamic_pointer_cast<Testing::Launcher::GameScreen>(popup->presentedViewController());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->creation->id, fox->GetFirstByNumbers()->id);
  EXPECT_TRUE(game->animated);
  // Both counters only grow, so a sum of zero means that neither callback ran: starting the level
  // neither enables nor stops the flow.
  EXPECT_EQ(enabled + stopped, 0);
}

TEST_F(FlowPopupTest, TheCrossStopsTheFlowAndCloses) {
  auto popup = ShowFlow();
  Tap(Centre(popup->View()->_cancelButton->GetRectFrame()));
  Seconds(1);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(launcher->presentedViewController(), nullptr);
  // The test still holds the popup here, so its root context must go when the popup closes and
  // cannot wait for the controller's destruction.
  EXPECT_FALSE(AnalyticsDescriptionContext::GetLast<AnalyticsDescriptionContext::RootContext>());
}

class AdCardTest : public LauncherTest {
 protected:
  // No time is run after Present, unlike in ShowFlow, so a test can watch the fade from its first
  // value. A test that needs the card fully open runs the time itself. The nullopt stands for no
  // tapped cell, so there is no picture to fly in.
  std::shared_ptr<AdSparvoSelectionViewController> ShowCard() {
    auto card = std::make_shared<AdSparvoSelectionViewController>(fox->GetFirstByNumbers(), std::nullopt);
    launcher->Present(card, true);
    return card;
  }
};

TEST_F(AdCardTest, ThePlayButtonCarriesTheAdIconOnlyBeforeARewardedVideo) {
  PlayedBefore();
  // The first two rows differ only in number colouring, which alone takes the icon away. The third
  // also raises the hint version and still expects none.
  const struct {
    const char* name;
    bool numberColoring;
    int hintVersion;
    bool icon;
  } cases[] = {
      {"rewarded", false, 1, true},
      {"interstitial", true, 1, false},  // an ad will show, but no video to watch for it
      {"first session", true, 2, false},  // number colouring on: no ad in the first session
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both settings are static and outlive a round, so each row sets both, and does so before its
    // card is built.
    GameRemoteConfig::SetNumberColoringModeEnabled(c.numberColoring);
    GameRemoteConfig::SetHintVersion(c.hintVersion);
    auto card = ShowCard();
    Seconds(1);
    auto& button = *card->View()->topButton;
    EXPECT_EQ(button.GetIconOption() == Velmo::UI::VelmoButton::IconOption::Left, c.icon);
    EXPECT_EQ(button.Text(), LocalisationPackageExtensions::Localized("ad.sparvo.play"));
    EXPECT_EQ(card->View()->title->Text(), LocalisationPackageExtensions::Localized("ad.sparvo.title"));
    Tap(Px(100, 20));  // the blur dismisses
    Seconds(1);
    // Also keeps the rounds apart: the next card must be presented by a launcher that presents
    // nothing.
    EXPECT_EQ(launcher->presentedViewController(), nullptr);
  }
}

TEST_F(AdCardTest, AloneTheCardFadesInAndOutInAQuarterSecondAndPlayStartsTheLevel) {
  auto card = ShowCard();
  auto& group = card->View()->CanvasGroup();
  EXPECT_EQ(group.Alpha(), 0);
  // Half of the quarter second. The bounds of 0.2 and 0.8 are wide, so the test asks for a fade
  // under way and not for one easing curve.
  Seconds(0.125);
  EXPECT_GT(group.Alpha(), 0.2f);
  EXPECT_LT(group.Alpha(), 0.8f);
  // 0.125 + 0.15 = 0.275 s, just past the end of the fade.
  Seconds(0.15);
  EXPECT_EQ(group.Alpha(), 1);
  // The card is a third of the smaller screen side wide at most, centred.
  EXPECT_EQ(card->View()->width, std::floor(200 * Velmo::Sparvo::Facade::sparvoSelectionConfig().itemRelativeWidth()));

  Tap(Centre(card->View()->topButton->GetRectFrame()));
  EXPECT_TRUE(card->IsLoading());
  EXPECT_TRUE(card->View()->topButton->LoadingRingComponent()->IsAnimating());
  ASSERT_TRUE(Until([&] { return card->presentedViewController() != nullptr; }));
  auto game = std::dynamic_pointer_cast<Testing::Launcher::GameScreen>(card->presentedViewController());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->creation->id, fox->GetFirstByNumbers()->id);
  // The game screen lies on top of the card, so the first Dismiss takes that away and only the
  // second one closes the card. With a single call the card would stay presented.
  card->Dismiss(false);  // what the card presents
  Seconds(0.1);
  card->Dismiss(true);   // the card itself
  Seconds(0.1);
  EXPECT_LT(group.Alpha(), 1);
  // 0.1 + 0.2 = 0.3 s since the animated dismissal began, so a fade of a quarter second is over.
  Seconds(0.2);
  EXPECT_EQ(launcher->presentedViewController(), nullptr);
}

TEST_F(AdCardTest, FromATappedCellThePictureFliesInAndTheCardFadesOverTheFlightsSecondHalf) {
  // Searches the scene anew at each call, so no pointer is kept to a flying cell that is destroyed
  // when it lands.
  auto flying = [&] { return app.GetScene().FindObjectsOfType<Velmo::Sparvo::SparvoViewCellAnimated>().size(); };
  const Velmo::Sparvo::CellTransitionData cell({40, 500, 120, 120}, Engine::Texture2D::Create(8, 8), fox, true);
  auto card = std::make_shared<AdSparvoSelectionViewController>(fox->GetFirstByNumbers(), cell);
  launcher->Present(card, true);
  auto& group = card->View()->CanvasGroup();
  Seconds(0.05);  // the flight eases out: its second half starts before 0.125 s
  EXPECT_EQ(flying(), 1u);
  EXPECT_EQ(group.Alpha(), 0);
  // 0.35 s in all: the flying cell has landed and is gone, and the card is fully opaque.
  Seconds(0.3);
  EXPECT_EQ(flying(), 0u);
  EXPECT_EQ(group.Alpha(), 1);
  card->Dismiss(true);  // back into the cell, the card gone over the first half
  // On the way back the order is reversed: at 0.15 s the card is already transparent while the
  // picture is still flying. At 0.4 s both are over and the launcher is free.
  Seconds(0.15);
  EXPECT_EQ(flying(), 1u);
  EXPECT_EQ(group.Alpha(), 0);
  Seconds(0.25);
  EXPECT_EQ(flying(), 0u);
  EXPECT_EQ(launcher->presentedViewController(), nullptr);
}

}  // namespace
