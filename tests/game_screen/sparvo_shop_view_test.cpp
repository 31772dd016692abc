// The palette band: its layout under the safe area and above the banner, the toggles' slides
// and callbacks, the buttons' presses, and the hint button's flows through the ad stand-in.
#include "game_screen/shop/sparvo_shop_view.h"

#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "engine/io/editor_asset.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tweening.h"
#include "game_screen/shop/sparvo_shop_config.h"
#include "gameplay/shop/shop.h"
#include "gameplay/shop/shop_templates.h"
#include "gems/catalogue/gem_infos.h"
#include "tests/game_screen/palette_test.h"
#include "tests/ui/theming/shipped_themes.h"
#include "tests/game_screen/rewarded_ads.h"
#include "ui/layout/extensions.h"
#include "ui/layout/rect_extensions.h"

namespace {

using Engine::Sdk::AdOutcome;
using Velmo::Gameplay::Sparvo::Shop;
using Velmo::Sparvo::SparvoShopConfig;
using Velmo::Sparvo::SparvoShopView;
using Velmo::Sparvo::SparvoShopViewParam;
using Velmo::UI::Extensions;
using ItemType = Velmo::Analytics::AnalyticsUtils::AnalyticsItemTypes;

// The number-colouring mode as the hint button sees it.
struct Hints final : SparvoShopView::IHintButtonsDelegate {
  // The queries GetHintCount and CanDoHint leave no entry in the list, so the tests compare just
  // the actions and their order.
  void DoHint() override { calls.push_back("DoHint"); }
  int GetHintCount() override { return count; }
  // The count really changes, because the button reads it back through GetHintCount to refresh its
  // bubble after a gain.
  void GainHintCount(int n, ItemType type) override {
    count += n;
    calls.push_back("Gain " + std::to_string(n) + (type == ItemType::hintButton ? " hintButton" : " bonus"));
  }
  void ConsumeHintCount(ItemType) override {
    --count;
    calls.push_back("Consume");
  }
  void DisableGesture() override { calls.push_back("DisableGesture"); }
  void EnableGesture() override { calls.push_back("EnableGesture"); }
  void SetUserInteractions(bool enable) override { calls.push_back(enable ? "Interactions on" : "Interactions off"); }
  bool CanDoHint() override { return canAct; }
  int count = 0;
  bool canAct = true;
  std::vector<std::string> calls;
};

// One object stands for both delegates and writes to one list, so a test can check the order of
// presses across the two interfaces.
struct Buttons final : SparvoShopView::IBasicButtonsDelegate, SparvoShopView::IBackButtonDelegate {
  void NextButtonPressed() override { calls.push_back("Next"); }
  void MagicGemButtonPressed() override { calls.push_back("MagicGem"); }
  void CounterButtonPressed() override { calls.push_back("Counter"); }
  void SkipButtonPressed() override { calls.push_back("Skip"); }
  void BackButtonPressed() override { calls.push_back("Back"); }
  std::vector<std::string> calls;
};

using SparvoShopViewTest = Testing::PaletteTest;

TEST_F(SparvoShopViewTest, TheBandHangsUnderTheSafeAreaWithTheTrayAcrossItsHeadband) {
  view = &Make();
  const SparvoShopConfig& c = *SparvoShopConfig::InstanceOrDefault();
  ASSERT_EQ(c.buttonsHeight, 30);
  EXPECT_EQ(c.buttonsMargin, (Engine::Vector2{15, 15}));
  EXPECT_EQ(c.maxLockedSlotsPerShape, 5);
  // Title row at the inset, 60 high; the headband right under it; the band down to its bottom.
  EXPECT_FLOAT_EQ(Extensions::Height(*view->_titleContainer), 60);
  // 20 of inset plus the 60 of the title row give 80, and the headband's 100 below it brings the
  // whole band to 180.
  EXPECT_FLOAT_EQ(Extensions::GetDistanceFromTopToObjectBottom(*view->_titleContainer), 80);
  EXPECT_FLOAT_EQ(Extensions::Height(*view->_headbandContainer), 100);
  EXPECT_FLOAT_EQ(view->TopContainerHeight(), 180);
  // The tray spans the view and the headband, centred in it, touchable up to the band's top.
  EXPECT_EQ(shop->GetTransform().Parent(), view->_headbandContainer.Get());
  EXPECT_EQ(shop->ShopSize(), (Engine::Vector2{200, 100}));
  EXPECT_FLOAT_EQ(shop->GetTransform().LocalPosition().y, -50);
  // The collider is taller than the tray and shifted up to make up for it: 180 high around a
  // centre at 40, it runs from -50, the headband's bottom, to 130, which is the headband's top at
  // 50 plus the 80 of inset and title.
  EXPECT_EQ(shop->_collider->Size(), (Engine::Vector2{200, 180}));
  EXPECT_EQ(shop->_collider->Offset(), (Engine::Vector2{0, 40}));
  // The buttons at their margins.
  EXPECT_FLOAT_EQ(view->_backButtonContainer->AnchoredPosition().x, 15);
  EXPECT_FLOAT_EQ(Extensions::GetDistanceFromTopToObjectBottom(*view->_skipButtonContainer), 20 + 15 + 30);
}

TEST_F(SparvoShopViewTest, TheHintButtonAndTheBoosterSitAboveTheBanner) {
  // The figures fit the larger of 100 and the banner's height plus 30: a banner of 70 still gives
  // 100, while 90 gives 120.
  const struct {
    float banner, margin;
  } cases[] = {{0, 100}, {50, 100}, {70, 100}, {90, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.banner);
    // Set before Make, because the layout done in there asks the fixture for the banner's height.
    banner = c.banner;
    view = &Make();
    EXPECT_NEAR(BottomMargin(*view->_hintButtonContainer), c.margin, 1e-3f);
    EXPECT_NEAR(BottomMargin(view->BonusHint()->RectFrame()), c.margin, 1e-3f);
    Engine::DestroyImmediate(&view->GetGameObject());
  }
}

TEST_F(SparvoShopViewTest, TheFirstLayoutShowsOnlyTheBackButton) {
  view = &Make();
  EXPECT_TRUE(view->IsBackButtonDisplayed());
  EXPECT_EQ(view->_backButton->GetRectFrame().AnchoredPosition().x, 0);
  EXPECT_TRUE(view->_backButton->Interactable());
  for (bool shown : {view->IsShopDisplayed(), view->IsNextButtonDisplayed(), view->IsCounterButtonDisplayed(),
                     view->IsSkipButtonDisplayed(), view->IsMagicButtonDisplayed(), view->IsHintButtonDisplayed()})
    EXPECT_FALSE(shown);
  // Hidden controls are parked off their resting place at 0, each by its own distance. The band
  // sits 180 + 30 + 12 = 222 up, the next button 140 to the right, the magic gem button 80 up, and
  // the hint button 2 * (15 + 28) + 56 = 142 to the left.
  EXPECT_FLOAT_EQ(view->_animatedTopContainer->AnchoredPosition().y, 180 + 30 + 12);
  EXPECT_FLOAT_EQ(view->NextButton()->RectFrame().AnchoredPosition().x, 30 + 110);
  EXPECT_FLOAT_EQ(view->MagicGemButton()->RectFrame().AnchoredPosition().y, 20 + 60);
  EXPECT_FLOAT_EQ(view->_hintButton->GetRectFrame().AnchoredPosition().x, -(2 * (15 + 28) + 56));
  EXPECT_FALSE(view->_topContainerCanvasGroup->Interactable());
  EXPECT_EQ(view->BonusHint()->State(), Velmo::Sparvo::TimerBooster::BoosterState::Hidden);
  // The name starts transparent; DisplayGemName is what gives it a visible colour.
  EXPECT_EQ(view->_gemName->Color().a, 0);
  // A second layout keeps what the modes toggled.
  view->ToggleHint(true, false);
  // Laying out again must not send controls back to their first positions, or a later relayout
  // would hide what a mode had already brought in.
  view->SetLayout();
  EXPECT_TRUE(view->IsHintButtonDisplayed());
  EXPECT_EQ(view->_hintButton->GetRectFrame().AnchoredPosition().x, 0);
}

TEST_F(SparvoShopViewTest, TheTraySlidesInOnlyWhenItChanges) {
  view = &Make();
  std::vector<bool> calls;
  // The callback's argument tells whether the toggle changed anything. An animated toggle holds it
  // back until the slide ends, while the band accepts input from the first moment.
  view->ToggleShop(true, true, [&](bool changed) { calls.push_back(changed); });
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(view->_topContainerCanvasGroup->Interactable());
  // The two waits bracket the slide's end: at 0.2 s the band is still above its place, and at 0.3
  // s it has arrived and the callback has run.
  Seconds(0.2);
  EXPECT_TRUE(calls.empty());
  EXPECT_GT(view->_animatedTopContainer->AnchoredPosition().y, 0);
  Seconds(0.1);
  EXPECT_EQ(calls, std::vector<bool>{true});
  EXPECT_EQ(view->_animatedTopContainer->AnchoredPosition().y, 0);
  // Shown already: the callback at once, no tween.
  view->ToggleShop(true, true, [&](bool changed) { calls.push_back(changed); });
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(Engine::Tweening::IsTweening("SparvoGameplay_Toggle_Shop"));
}

TEST_F(SparvoShopViewTest, AnImmediateToggleCallsBackBeforeReturning) {
  view = &Make();
  std::vector<bool> calls;
  // Without animation the move and the callback both happen inside the call, so the list can be
  // checked with no frame stepped.
  view->ToggleBack(false, false, [&](bool changed) { calls.push_back(changed); });
  EXPECT_EQ(calls, std::vector<bool>{true});
  // Twice the margin of 15 plus the width of 30 puts the hidden button at -60.
  EXPECT_FLOAT_EQ(view->_backButton->GetRectFrame().AnchoredPosition().x, -(2 * 15 + 30));
  EXPECT_FALSE(view->_backButton->Interactable());
  view->ToggleBack(false, false, [&](bool changed) { calls.push_back(changed); });
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));  // harmless: already hidden
}

TEST_F(SparvoShopViewTest, ASecondToggleCompletesTheRunningOneAndStartsFromItsEnd) {
  view = &Make();
  std::vector<std::string> calls;
  view->ToggleNext(true, true, [&](bool changed) { calls.push_back(changed ? "shown" : "shown, unchanged"); });
  Seconds(0.1);
  // Called 0.1 s into the first slide. That slide is finished on the spot, so its callback runs
  // with true before this call returns, and the hiding then starts from the fully shown position.
  // A caller waiting on the first toggle therefore still gets its answer.
  view->ToggleNext(false, true, [&](bool changed) { calls.push_back(changed ? "hidden" : "hidden, unchanged"); });
  EXPECT_EQ(calls, std::vector<std::string>{"shown"});
  Seconds(0.3);
  EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden"}));
  EXPECT_FLOAT_EQ(view->NextButton()->RectFrame().AnchoredPosition().x, 30 + 110);
  EXPECT_FALSE(view->IsNextButtonDisplayed());
}

TEST_F(SparvoShopViewTest, PressesGoToTheirDelegatesAndOtherIdsDoNothing) {
  view = &Make();
  Buttons buttons;
  // A press with no delegate set must pass quietly, and it must not be kept for the delegate that
  // arrives on the next line.
  view->OnButtonClick(*view->NextButton());  // no delegate yet
  view->SetBasicButtonsDelegate(&buttons);
  view->SetBackButtonDelegate(&buttons);
  // These four are hidden after the first layout, out of reach of a tap, so their presses are
  // handed straight to the view. The back button is on screen and gets a real tap below.
  for (auto* button : {view->NextButton(), view->MagicGemButton(), view->CounterButton(), view->SkipButton()})
    view->OnButtonClick(*button);
  view->OnButtonClick(*view->BonusHint()->Button());  // "BonusHint": none of the palette's
  Tap(Centre(view->_backButton->GetRectFrame()));
  EXPECT_EQ(buttons.calls, (std::vector<std::string>{"Next", "MagicGem", "Counter", "Skip", "Back"}));
  view->SetCounter(42);
  EXPECT_EQ(view->CounterButton()->Text()->Text(), "42");
}

class SparvoShopViewHintTest : public SparvoShopViewTest {
 protected:
  // The members are built before this body runs, so the popup that RewardedAds creates on the
  // canvas exists before the palette does. The hint button is then brought in without a slide, so
  // that a tap can reach it at once.
  SparvoShopViewHintTest() {
    view = &Make();
    view->SetHintButtonsDelegate(&hints);
    view->ToggleHint(true, false);
    view->UpdateHintButtonState(false, false);
    Frame();
  }
  // A real tap at the button's centre, so the press goes through the input path and needs the
  // button shown and interactable.
  void PressHint() { Tap(Centre(view->_hintButton->GetRectFrame())); }
  std::string Bubble() const { return view->_hintButtonBullet->_label->Text(); }

  Hints hints;
  Testing::RewardedAds ads{canvas.GetTransform(), [this](double s) { Seconds(s); }};
};

TEST_F(SparvoShopViewHintTest, AHintInHandIsSpent) {
  hints.count = 2;
  // The count was changed behind the view's back, so the bubble has to be refreshed by hand before
  // the press.
  view->UpdateHintButtonState(false, false);
  PressHint();
  // The hint is paid for before it is carried out, and no video or gesture call comes in between.
  EXPECT_EQ(hints.calls, (std::vector<std::string>{"Consume", "DoHint"}));
  // Leaves time for the bubble to settle on the new number, 2 - 1 = 1.
  Seconds(0.5);
  EXPECT_EQ(Bubble(), "1");
  EXPECT_EQ(view->_hintButtonBullet->_labelCanvasGroup->Alpha(), 1);
}

TEST_F(SparvoShopViewHintTest, WithoutHintsAWatchedVideoEarnsOneThatIsNotSpent) {
  // Needed before the press: it brings the ad network up and steps frames until the connectivity
  // probe reports access.
  ads.Start(AdOutcome::Fill);
  EXPECT_EQ(view->_hintButtonBullet->_iconCanvasGroup->Alpha(), 1);  // no hint: the bulb
  PressHint();
  Seconds(1);
  ASSERT_TRUE(Testing::RewardedAds::VideoShowing());
  ads.WatchTheVideo();
  // The hint is credited as soon as the video closes, and the player's input is then held while a
  // second hint button marked "+1" plays its animation. Neither Consume nor DoHint follows, so the
  // earned hint stays in hand.
  EXPECT_EQ(hints.calls, (std::vector<std::string>{"Gain 1 hintButton", "Interactions off"}));
  EXPECT_TRUE(view->_animatedHintButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(view->_animatedHintButtonBullet->_label->Text(), "+1");
  // Long enough for the reward animation to finish. Input must come back at its end, or the game
  // would stay locked after the reward.
  Seconds(2.5);
  EXPECT_EQ(hints.calls.back(), "Interactions on");
  EXPECT_FALSE(view->_animatedHintButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(hints.count, 1);
  EXPECT_EQ(Bubble(), "1");
  EXPECT_EQ(view->_hintButtonBullet->_labelCanvasGroup->Alpha(), 1);
}

TEST_F(SparvoShopViewHintTest, AHintThatCannotActIsNeitherSpentNorEarned) {
  // Covers both branches with one flag: the first press has two hints to spend, the second has
  // none and a video ready to fill. The empty list at the end speaks for both presses, since it is
  // not cleared between them.
  hints.canAct = false;
  hints.count = 2;
  PressHint();
  hints.count = 0;
  ads.Start(AdOutcome::Fill);
  PressHint();
  Seconds(1);
  EXPECT_FALSE(Testing::RewardedAds::VideoShowing());
  EXPECT_TRUE(hints.calls.empty());
}

TEST_F(SparvoShopViewHintTest, AFailedVideoOffersARetryAndCancellingGivesTheGesturesBack) {
  ads.Start(AdOutcome::Fail);
  PressHint();
  // The gestures go off with the press itself and the failure message is up at once, so the board
  // cannot be moved behind the popup.
  EXPECT_EQ(hints.calls, std::vector<std::string>{"DisableGesture"});
  EXPECT_TRUE(Velmo::Components::LoadingPopup::IsActive());
  // A retry stays within the same hold on the gestures: the list still has a single DisableGesture
  // after it, and the one EnableGesture on cancelling balances it.
  ads.Retry();  // still no video: the loader, then the message again
  Seconds(4);
  EXPECT_EQ(hints.calls, std::vector<std::string>{"DisableGesture"});
  ads.Cancel();
  EXPECT_EQ(hints.calls, (std::vector<std::string>{"DisableGesture", "EnableGesture"}));
  EXPECT_EQ(hints.count, 0);
  EXPECT_FALSE(Velmo::Components::LoadingPopup::IsActive());
}

}  // namespace

namespace {

// Of the gem's several colours, "#C2185B" is the one the name is expected to take, and it differs
// from the others so that a wrong pick shows.
Velmo::Gems::GemInfos Ruby() {
  return {"brillant-028", "ruby", false, "main", "#FF0000", "#AA0000", "#C2185B", "#FF0000", "red", "01/07", {}, {1, 1},
          Engine::Json::Value::object()};
}

TEST_F(SparvoShopViewTest, AGemNameTakesTheFixedColourWhenOneIsSetAndElseTheGemsOwn) {
  const Engine::Color gemsOwn{0xC2 / 255.0f, 0x18 / 255.0f, 0x5B / 255.0f, 1};
  view = &Make();
  // With zero durations and delays the name needs no wait beyond the two frames stepped next.
  view->DisplayGemName(Ruby(), 0, 0, 0, false, nullptr);
  Frames(2);
  EXPECT_EQ(view->_gemName->Color(), (Engine::Color{0x4A / 255.0f, 0x3B / 255.0f, 0x42 / 255.0f, 1}));  // shipped
  // A copy of the shipped parameters, so that clearing the colour does not alter the loaded
  // object.
  auto unset = std::make_shared<SparvoShopViewParam>(
      *Engine::EditorAssets::Load<SparvoShopViewParam>("ParamViews/Game/SparvoShopView"));
  // All four channels at zero count as no fixed colour, which makes the view fall back to the
  // gem's own.
  unset->GemNameColor = {0, 0, 0, 0};
  view = &Make(unset);
  view->DisplayGemName(Ruby(), 0, 0, 0, false, nullptr);
  Frames(2);
  EXPECT_EQ(view->_gemName->Color(), gemsOwn);
}

TEST_F(SparvoShopViewTest, AGemNameAlreadyShownOrHiddenByTheMagicGemIsNotShownAgain) {
  view = &Make();
  int shown = 0;
  view->DisplayGemName(Ruby(), 0.2f, 0.1f, 0, false, [&] { ++shown; });
  Seconds(0.5);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(view->_gemName->Text(), "Ruby");
  EXPECT_FLOAT_EQ(view->_gemName->Color().a, 1);
  // Asking for the name already on display does nothing, and its callback is not run either. This
  // differs from the toggles, which do call back with false when nothing changes, so a caller must
  // not wait on this one.
  view->DisplayGemName(Ruby(), 0.2f, 0.1f, 0, false, [&] { ++shown; });
  view->ToggleMagicGem(true, false);
  // Changes the text away from "Ruby", so the next request cannot be turned down as a repeat. That
  // leaves the magic gem button as the reason it is refused.
  view->_gemName->SetText("Emerald");
  view->DisplayGemName(Ruby(), 0.2f, 0.1f, 0, false, [&] { ++shown; });
  Seconds(0.5);
  EXPECT_EQ(shown, 1);
}

}  // namespace

namespace {

TEST_F(SparvoShopViewTest, TheMagicGemButtonShakesOnceInPlaceAndStopsAtTheNextToggle) {
  view = &Make();
  view->DisplayGemName(Ruby(), 0, 0, 0, false, nullptr);
  Frames(2);
  // The button can be pressed while it is still sliding in, but the shake waits for the slide to
  // end. By 0.3 s it is at rest at 0 and shaking, and the shake leaves that position alone.
  view->ToggleMagicGem(true, true);
  EXPECT_TRUE(view->MagicGemButton()->Button()->Interactable());
  EXPECT_FALSE(Engine::Tweening::IsTweening(Velmo::Sparvo::ShakeableRect::kShakeId));
  Seconds(0.3);
  EXPECT_EQ(view->MagicGemButton()->RectFrame().AnchoredPosition().y, 0);
  EXPECT_TRUE(Engine::Tweening::IsTweening(Velmo::Sparvo::ShakeableRect::kShakeId));
  EXPECT_FALSE(view->_gemName->GetGameObject().ActiveSelf());  // the button takes the title's place
  // Hiding has to stop the shake as well, or the tween would go on running on a button parked out
  // of view at 20 + 60 = 80.
  view->ToggleMagicGem(false, false);
  EXPECT_FALSE(Engine::Tweening::IsTweening(Velmo::Sparvo::ShakeableRect::kShakeId));
  EXPECT_FLOAT_EQ(view->MagicGemButton()->RectFrame().AnchoredPosition().y, 20 + 60);
}

}  // namespace

namespace {

// The shipped themes colour the band, the hint button, the booster's pill and the gem's name
// (light on the dark headband, where the light theme's dark name could not be read).
TEST_F(SparvoShopViewTest, EachShippedThemeColoursTheBandHintButtonBoosterAndGemName) {
  Testing::ShippedThemes themes;
  // Under "Default" the band, the hint button and the pill are all white, so swapped colours would
  // go unnoticed there. The "Dark" row gives each its own shade and catches that.
  const struct {
    const char* theme;
    Engine::Color band, hint, pillTop, gemName;
  } cases[] = {{"Default", Engine::Color::White(), Engine::Color::White(), Engine::Color::White(),
                {0x4A / 255.0f, 0x3B / 255.0f, 0x42 / 255.0f, 1}},
               {"Dark", {0x1C / 255.0f, 0x1C / 255.0f, 0x1E / 255.0f, 1}, {0x2C / 255.0f, 0x2C / 255.0f, 0x2E / 255.0f, 1},
                {0x3A / 255.0f, 0x3A / 255.0f, 0x3C / 255.0f, 1}, {0xF2 / 255.0f, 0xF2 / 255.0f, 0xF7 / 255.0f, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theme);
    // Comes before Make, which loads the parameters afresh and so picks up the theme in use at
    // that moment.
    ASSERT_TRUE(themes.Use(c.theme));
    view = &Make();
    EXPECT_EQ(view->_topContainerBackground->Color(), c.band);
    EXPECT_EQ(view->_hintButtonBackground->Color(), c.hint);
    // The animated copy of the hint button must match the real one, as it is the one seen during
    // the reward animation.
    EXPECT_EQ(view->_animatedHintButtonBackground->Color(), c.hint);
    EXPECT_EQ(view->BonusHint()->_background->TopColor(), c.pillTop);
    // The name is transparent until a gem is displayed, so its themed colour can be read only
    // after this call and a couple of frames.
    view->DisplayGemName(Ruby(), 0, 0, 0, false, nullptr);
    Frames(2);
    EXPECT_EQ(view->_gemName->Color(), c.gemName);
    Engine::DestroyImmediate(&view->GetGameObject());
  }
}

}  // namespace
