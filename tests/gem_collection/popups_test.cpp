// The game's gem cards, presented over a launcher on the build's content: what each factory
// puts on its card, the card's sizes and timings, its states (emboss, buttons, the reveal of a
// gem unlocked while it is open), the play-with-this-gem grid, and the gem of the day behind a
// rewarded video, opened by the library and collected into the gem queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "browsing/library/category_grid_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "data/progression/progression_startup.h"
#include "data/progression/user_progression.h"
#include "data/rows/messages.h"
#include "engine/sdk/ad_sdk.h"
#include "foundation/config/layout_facade.h"
#include "game_screen/controller/game_view_controller.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "accounts/velmo_connect_navigation_controller.h"
#include "engine/tween/tweening.h"
#include "gem_collection/birthdate/birthdate_selector_view_controller.h"
#include "gem_collection/popups/birthdate_selector_hook.h"
#include "services/accounts/velmo_connect.h"
#include "gem_collection/popups/sparvo_gem_description_view_controller.h"
#include "gem_collection/popups/sparvo_gem_popup_controller.h"
#include "gems/catalogue/gem_db.h"
#include "tests/browsing/launcher_test_support.h"
#include "ui/controllers/blur_effect_view.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/messaging/message_bus.h"
#include "ui_components/popups/loading_popup.h"

namespace {

using Engine::Sdk::AdOutcome;
using Velmo::Glyptar::GemPopupView;
using Velmo::Sparvo::SparvoGemPopupController;
using Card = std::shared_ptr<SparvoGemPopupController>;

class GemPopupsTest : public Testing::Launcher::LauncherTest {
 protected:
  GemPopupsTest() {
    Velmo::Sparvo::ProgressionStartup::Run("http://127.0.0.1:1");
    levels = Velmo::Sparvo::GlyptarLevelManager::FromResource(Velmo::Sparvo::Facade::mainConfig().glyptar_config_path);
    levels->Init();
    Velmo::UI::MessageBus::Subscribe(countListener);
  }
  ~GemPopupsTest() override { Velmo::UI::MessageBus::UnSubscribe(countListener); }

  const Velmo::Gems::GemInfos& MainGem(size_t index) const {
    return *Velmo::Gems::GemDB::Instance().GemsInPack(Velmo::Gems::PACK::sparvo).at(index);
  }
  void Show(const Card& card) {
    launcher->Present(card, true);
    Seconds(1);
  }
  static GemPopupView& View(const Card& card) { return *card->GetGemPopupView(); }
  static bool Shown(const Engine::Component* part) { return part && part->GetGameObject().ActiveInHierarchy(); }

  std::unique_ptr<Velmo::Sparvo::GlyptarLevelManager> levels;
  std::vector<int> counts;
  Velmo::UI::MessageCallback<Velmo::Sparvo::CollectedGemCountMessage> countListener{
      [this](const Velmo::Sparvo::CollectedGemCountMessage& m) { counts.push_back(m.collectedGemCount); }};
};

TEST(GemPopupSizes, ThePopupIsSeventyTwoHundredthsOfTheShortSideAtMostFourHundredWide) {
  struct Case {
    float width, height, expected;
  } cases[] = {{360, 640, 259.2f}, {640, 360, 259.2f}, {1024, 768, 400}, {555.6f, 1000, 400}};
  for (const Case& c : cases) EXPECT_NEAR(GemPopupView::PopupWidth(c.width, c.height), c.expected, 0.01f) << c.width << " x " << c.height;
}

// Texts, buttons and closability of every factory; month-day in the English culture.
TEST_F(GemPopupsTest, EachFactoryBuildsItsCard) {
  const auto& ruby = MainGem(0);  // "ruby", love, 1 January
  ASSERT_EQ(ruby.name, "ruby");
  const std::function<void()> nothing = [] {};
  struct Case {
    const char* name;
    std::function<Card()> make;
    std::string title, subtitle, bottomTitle, bottomSubtitle, inCard, outCard;
    bool cornerButton, hideGem, closable;
  };
  const Case cases[] = {
      {"special", [&] { return SparvoGemPopupController::SpecialGemPopup(ruby.key); }, "Ruby", "Love", "January 1", "", "", "", true, false, true},
      {"tab, unlocked", [&] { return SparvoGemPopupController::GlyptarGemPopup(ruby.key, true); }, "Ruby", "Love", "January 1", "", "",
       "Play with this gem", true, false, true},
      {"tab, locked", [&] { return SparvoGemPopupController::GlyptarGemPopup(ruby.key, false); }, "Ruby", "Love", "January 1", "", "",
       "Play with this gem", false, true, true},
      {"birth gem", [&] { return SparvoGemPopupController::BirthdateGemPopup(ruby, nothing); }, "Ruby", "Love", "", "", "Save to my profile", "",
       true, false, true},
      {"tray", [&] { return SparvoGemPopupController::ShopGemPopup(ruby.key); }, "Ruby", "Love", "January 1", "", "", "", true, false, true},
      {"first gem of the day", [&] { return SparvoGemPopupController::InfoDailyGemPopup(ruby.key, nothing); }, "Ruby", "Love", "", "",
       "Discover its secrets", "", false, false, false},
      {"first daily gem", [&] { return SparvoGemPopupController::DailyGemPopup(ruby.key, nothing); }, "Your gem of the day", "", "Ruby", "Love",
       "", "Collect your gem", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Card card = c.make();
    card->MainView();  // loads the view: the data updater has run
    const auto& d = card->Data();
    EXPECT_EQ(d.Title, c.title);
    EXPECT_EQ(d.Subtitle, c.subtitle);
    EXPECT_EQ(d.BottomTitle, c.bottomTitle);
    EXPECT_EQ(d.BottomSubtitle, c.bottomSubtitle);
    EXPECT_EQ(d.HasInCardButton() ? d.InCardButtonData->Style.Text : "", c.inCard);
    EXPECT_EQ(d.HasOutCardButton() ? d.OutCardButtonData->Style.Text : "", c.outCard);
    EXPECT_EQ(d.HasTopCornerButton(), c.cornerButton);
    EXPECT_EQ(d.HideGem, c.hideGem);
    EXPECT_EQ(d.Closable, c.closable);
    EXPECT_EQ(d.ShowPosition, Velmo::UI::UIAnimationPosition::OffscreenTop);
    EXPECT_EQ(card->SortingLayerName(), std::string(c.name) == "tray" ? "GAME_FRONT" : "GAME_UI_FRONT");
    if (!d.Title.empty()) {
      EXPECT_EQ(d.TitleFontStyleKey, "ScriptLargeOutline_Colored");
    }
  }

  // Once a gem of the day was shown, the next ones have their button under the card, with the
  // ad icon, and close.
  Velmo::Sparvo::UserProgression::SetDidAlreadyShowDailyGem(true);
  Card later = SparvoGemPopupController::InfoDailyGemPopup(ruby.key, nothing);
  const auto& d = later->Data();
  EXPECT_EQ(d.Title, "Your gem of the day");
  EXPECT_EQ(d.BottomTitle, "Ruby");
  EXPECT_EQ(d.BottomSubtitle, "Love");
  EXPECT_FALSE(d.HasInCardButton());
  ASSERT_TRUE(d.HasOutCardButton());
  EXPECT_EQ(d.OutCardButtonData->Style.Text, "Discover its secrets");
  EXPECT_TRUE(d.OutCardButtonData->Style.HasIcon());
  EXPECT_TRUE(d.Closable);
  EXPECT_TRUE(SparvoGemPopupController::DailyGemPopup(ruby.key, nothing)->Data().Closable);

  EXPECT_THROW(SparvoGemPopupController::SpecialGemPopup("nothing-000"), std::exception);
}

TEST_F(GemPopupsTest, ShowAndHideLastLongerWhenTheGemFliesAway) {
  Card card = SparvoGemPopupController::SpecialGemPopup(MainGem(0));
  EXPECT_FLOAT_EQ(card->ShowAnimationDuration(), 0.4f);
  EXPECT_FLOAT_EQ(card->HideAnimationDuration(), 0.3f);
  card->Data().GemHideAnimationData = Velmo::Glyptar::GemAnimationData();
  EXPECT_FLOAT_EQ(card->ShowAnimationDuration(), 0.6f);
  EXPECT_FLOAT_EQ(card->HideAnimationDuration(), 0.6f);
}

// A locked gem's card: the emboss and the play button, no gem and no info button; the button
// comes in after the card. Once the gem is won, coming back to the card shows it.
TEST_F(GemPopupsTest, ALockedGemsCardShowsItsGemWhenTheGemIsUnlockedMeanwhile) {
  const auto& gem = MainGem(3);
  Card card = SparvoGemPopupController::GlyptarGemPopup(gem.key, false);
  launcher->Present(card, true);
  GemPopupView& view = View(card);
  EXPECT_TRUE(Shown(view.embosse.Get()));
  EXPECT_EQ(view.Gem(), nullptr);
  EXPECT_FALSE(Shown(view.TopCornerButtonContainer.Get()));
  EXPECT_FLOAT_EQ(view.outCardButtonCanvasGroup->Alpha(), 0) << "the button waits for its introduction";
  Seconds(1.5);
  EXPECT_TRUE(view.OutCardButtonIntroduced());
  EXPECT_FLOAT_EQ(view.outCardButtonCanvasGroup->Alpha(), 1);
  EXPECT_TRUE(card->HasSwipeDetector());

  // Play with this gem: the grid of the gem's artworks over the card.
  view.outCardButton->OnClick.Invoke();
  Seconds(1);
  auto grid = std::dynamic_pointer_cast<Velmo::Sparvo::CategoryGridViewController>(card->presentedViewController());
  ASSERT_TRUE(grid);
  EXPECT_EQ(Velmo::Sparvo::GameViewController::PrioritizedGemIDToUnlock, gem.key);

  Velmo::UI::MessageBus::Send(Velmo::Sparvo::GemsUnlockedMessage({gem.key}));
  EXPECT_TRUE(card->IsDirty());
  grid->Dismiss(true);
  Seconds(1);
  ASSERT_NE(view.Gem(), nullptr) << "the card shows the gem it was waiting for";
  EXPECT_FALSE(Shown(view.embosse.Get()));
  EXPECT_FLOAT_EQ(view.outCardButtonCanvasGroup->Alpha(), 1) << "buttons are introduced at the first appearance only";
}

TEST_F(GemPopupsTest, TheFirstGemOfTheDayCannotBeClosedButByItsButton) {
  Card card = SparvoGemPopupController::InfoDailyGemPopup(MainGem(0), [] {});
  Show(card);
  EXPECT_FALSE(card->HasSwipeDetector());
  auto& blur = static_cast<Velmo::UI::BlurPresentationController&>(*card->presentationController);
  ASSERT_TRUE(blur.EffectView());
  blur.EffectView()->OnClick();
  Seconds(1);
  EXPECT_EQ(launcher->presentedViewController(), card);
}

// The profile's birth gem opens the birth-date picker through the account module's hook.
TEST_F(GemPopupsTest, TheProfilesBirthGemOpensThePicker) {
  struct Logic : Velmo::Connect::IBirthGemSelectorLogicDelegate {
    void OnDateSelected(const std::string&) override {}
  } logic;
  Velmo::Sparvo::BirthdateSelectorHook::Install();
  Velmo::Connect::VelmoConnectNavigationController::PresentSelector(*launcher, logic);
  Seconds(1);
  EXPECT_TRUE(std::dynamic_pointer_cast<Velmo::Glyptar::BirthdateSelectorViewController>(launcher->presentedViewController()));
  Velmo::Connect::VelmoConnect::PresentBirthdateSelectorDelegate = nullptr;
}

// The gem of the day after the first: its button asks for a rewarded video; only a watched one
// collects the gem (unlocked, queued, the badge told), a failure offers retry and cancel.
class GemOfTheDayTest : public GemPopupsTest {
 protected:
  GemOfTheDayTest() { Velmo::Sparvo::UserProgression::SetDidAlreadyShowDailyGem(true); }

  Card Open() {
    const std::string id = MainGem(5).key;
    Card card = SparvoGemPopupController::InfoDailyGemPopup(id, [this, id] {
      collected.push_back(id);
      counts.push_back(levels->UnlockedGems({id}, "NewLibraryViewController", false));
    });
    Show(card);
    return card;
  }
  // The video shows; it is closed after a while unless it ended by itself (a skipped one).
  void WatchTheVideo() {
    EXPECT_TRUE(Until([] { return Engine::Sdk::AdSdk::ShownVideo() != nullptr; }, 600));
    Seconds(5);
    if (auto video = Engine::Sdk::AdSdk::ShownVideo()) video->Close();
    Seconds(3);
  }
  // The sheet opened over the card by the watched video; its check (after the introduction)
  // starts the collect.
  std::shared_ptr<Velmo::Sparvo::SparvoGemDescriptionViewController> Sheet(const Card& card) {
    return std::dynamic_pointer_cast<Velmo::Sparvo::SparvoGemDescriptionViewController>(card->presentedViewController());
  }
  void Check(Velmo::Sparvo::SparvoGemDescriptionViewController& sheet) {
    Seconds(6);  // the introduction
    sheet.View()->checkButton->checkButton->OnClick.Invoke();
    Seconds(1);  // the check animation
  }
  bool Unlocked() const {
    const auto ids = Velmo::Sparvo::SparvoDB::GetUnlockedGemIds();
    return std::find(ids.begin(), ids.end(), MainGem(5).key) != ids.end();
  }
  std::vector<std::string> collected;
};

TEST_F(GemOfTheDayTest, AWatchedVideoCollectsTheGem) {
  StartAds(AdOutcome::Fill, AdOutcome::Fill, true);
  Card card = Open();
  View(card).outCardButton->OnClick.Invoke();
  Seconds(2);
  WatchTheVideo();
  auto sheet = Sheet(card);
  ASSERT_TRUE(sheet) << "the watched video opens the gem's sheet";
  EXPECT_TRUE(collected.empty());
  Check(*sheet);
  // The sheet slides away while its gem flies into the gem tab's badge; then the gem is collected.
  EXPECT_TRUE(Engine::Tweening::IsTweening("GemTransferAnimationForLevelSelection"));
  EXPECT_TRUE(collected.empty());
  Seconds(3);
  EXPECT_EQ(collected.size(), 1u);
  EXPECT_TRUE(Unlocked());
  EXPECT_EQ(launcher->presentedViewController(), nullptr);
  EXPECT_EQ(levels->newIds, std::vector<std::string>{MainGem(5).key}) << "queued for the gem tab";
}

TEST_F(GemOfTheDayTest, AFailedVideoOffersRetryThenCancel) {
  StartAds(AdOutcome::Skip, AdOutcome::Fill, true);
  Card card = Open();
  View(card).outCardButton->OnClick.Invoke();
  Seconds(2);
  WatchTheVideo();
  ASSERT_TRUE(Velmo::Components::LoadingPopup::IsActive()) << "the failure popup";
  EXPECT_TRUE(collected.empty());

  // Retry: the video again, skipped again; then cancel: nothing collected, the card stays.
  Velmo::Components::LoadingPopup::Instance()->OnClick1();
  Seconds(3);
  WatchTheVideo();
  ASSERT_TRUE(Velmo::Components::LoadingPopup::IsActive());
  Velmo::Components::LoadingPopup::Instance()->OnClick2();
  Seconds(2);
  EXPECT_TRUE(collected.empty());
  EXPECT_FALSE(Unlocked());
  EXPECT_EQ(launcher->presentedViewController(), card);
}

// The first gem of the day needs no video; a flight cut short still collects the gem, once.
TEST_F(GemPopupsTest, TheGemOfTheDayIsCollectedEvenWhenItsFlightIsCutShort) {
  const std::string id = MainGem(7).key;
  std::vector<std::string> collected;
  Card card = SparvoGemPopupController::InfoDailyGemPopup(id, [&] { collected.push_back(id); });
  Show(card);
  View(card).inCardButton->OnClick.Invoke();
  Seconds(1);
  auto sheet = std::dynamic_pointer_cast<Velmo::Sparvo::SparvoGemDescriptionViewController>(card->presentedViewController());
  ASSERT_TRUE(sheet);
  Seconds(6);
  sheet->View()->checkButton->checkButton->OnClick.Invoke();
  Seconds(1.2);
  ASSERT_TRUE(Engine::Tweening::IsTweening("GemTransferAnimationForLevelSelection"));
  Engine::Tweening::Kill("GemTransferAnimationForLevelSelection");
  Frames(2);
  EXPECT_EQ(collected, std::vector<std::string>{id});
  Seconds(3);
  EXPECT_EQ(collected.size(), 1u);
}

}  // namespace
