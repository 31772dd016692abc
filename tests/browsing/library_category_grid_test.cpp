// The category grid over the build's content database and the save database: the schedule of
// a category (statuses, placeholders, reveal), the tap rules, the sister application's grid
// of levels and the header.
#include <gtest/gtest.h>

#include "browsing/cells/sparvo_view_cell.h"
#include "browsing/creation_card/single_sparvo_selection_view_controller.h"
#include "browsing/launcher/launcher_messages.h"
#include "browsing/levels/multiple_sparvo_selection_view_controller.h"
#include "browsing/library/category_grid_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "engine/core/system_clock.h"
#include "engine/platform/url_opener.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "services/analytics/analytics_description_context.h"
#include "services/social/deep_link.h"
#include "tests/browsing/launcher_test_support.h"
#include "tests/services/analytics_recorder.h"
#include "ui/messaging/message_bus.h"
#include "ui/typed_views/param_controller_bank.h"
#include "ui/theming/theme_assets.h"
#include "ui_components/popups/message_popup_controller.h"

namespace {

using Velmo::Sparvo::CategoryGridViewController;
using Velmo::Sparvo::Creation;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::SparvoDB;
using Velmo::Sparvo::SparvoViewCell;
using Status = CategoryGridViewController::Status;

// Presents a CategoryGridViewController over the launcher and checks it through what it leaves
// behind: the controller it presents, the games started, the reveal messages and the statuses it
// reports. Each test first writes unlocks and completions through SparvoDB, then opens the grid,
// because the statuses are worked out from that saved state. Cell scrolls to an item before
// returning it, and Tap goes through Cell and then calls the grid's selection method directly.
// State changed after opening shows only once the grid has been told and has come back into view.
class CategoryGridTest : public Testing::Launcher::LauncherTest {
 protected:
  CategoryGridTest() {
    // December 2026: the advent calendar is an active banner, every artwork is released.
    Engine::SystemClock::SetFixed(Engine::DateTime(2026, 12, 10, 12, 0, 0, Engine::DateTimeKind::Utc));
    // Loaded in the constructor so that it is in place before a test builds or presents a grid.
    Velmo::UI::ParamControllerBank::LoadUIControllerParamBank();
    onUnveil = [this](const Velmo::Sparvo::SparvoUnveilMessage& m) { unveiled.push_back(m.SparvoID); };
    Velmo::UI::MessageBus::Subscribe(onUnveil);
  }
  // The callback captures this fixture, so it is unsubscribed before the members it writes to
  // disappear. The grid is released while the clock is still fixed, and the real clock comes back
  // last because the fixed one is shared by the whole process.
  ~CategoryGridTest() override {
    Velmo::UI::MessageBus::UnSubscribe(onUnveil);
    grid.reset();
    Engine::SystemClock::UseRealClock();
  }

  // The completed status is set on the creation in memory and counts for the grid only after
  // SaveCreationProgress has written it.
  static void Complete(const std::shared_ptr<Velmo::Sparvo::ByNumbers>& level) {
    auto creation = Creation::Create(level);
    creation->type = CreationStatus::COMPLETED;
    SparvoDB::SaveCreationProgress(*creation);
  }
  // The advent calendar as AVAILABLE, AVAILABLE, PENDING, NO, NO, ...
  void ScheduleAdvent() {
    const auto advent = SparvoDB::GetDrawingsByCategory("calendar.advent");
    // The tests look at positions 0 to 4, hence at least five artworks.
    ASSERT_GE(advent.size(), 5u);
    advent[0]->Unlock();
    advent[1]->Unlock();
    // Only the second artwork is completed. That makes the third one pending, and it leaves the
    // first available but never played, which the tap test needs to see a game start straight from
    // the grid.
    Complete(advent[1]->GetFirstByNumbers());
  }
  // Presents without animation, then runs three frames before the test looks at the grid. A test
  // that opens a second grid dismisses the first from the launcher beforehand.
  void Open(std::shared_ptr<CategoryGridViewController> controller) {
    grid = std::move(controller);
    launcher->Present(grid, false);
    Frames(3);
  }
  void OpenCategory(const std::string& id) { Open(std::make_shared<CategoryGridViewController>(*SparvoDB::GetCategory(id))); }
  // Scrolls the item to the front and runs a frame, since only visible cells can be fetched. The
  // result is null when no cell is there or when it is of another type. Each call moves the list,
  // so scroll positions must be checked before the first call.
  SparvoViewCell* Cell(int item) {
    grid->CollectionView()->InstantAnimateTo({0, item}, Velmo::UI::UICollectionView::TargetPosition::Front);
    Frame();
    return dynamic_cast<SparvoViewCell*>(grid->CollectionView()->VisibleCellAt({0, item}));
  }
  // No pointer input is simulated and only one frame passes, so two taps in a row land within the
  // same animation.
  void Tap(int item) {
    ASSERT_TRUE(Cell(item)) << item;
    grid->DidSelectItemAt(*grid->CollectionView(), {0, item});
  }
  // The text of the locked-position message over the grid, empty without one.
  std::string MessageShown() {
    auto popup = std::dynamic_pointer_cast<Velmo::Components::MessagePopupController>(grid->presentedViewController());
    if (!popup || !popup->View()) return {};
    auto* text = popup->View()->Text();
    // A popup without text yields "?", which keeps it distinct from the empty string that means no
    // popup at all.
    return text && text->Text() ? text->Text()->Text() : "?";
  }
  // Expected texts go through the same localisation as the screen, so the comparisons don't depend
  // on the language in use.
  static std::string Text(const std::string& key) { return Velmo::Loc::LocalisationPackageExtensions::Localized(key); }

  std::shared_ptr<CategoryGridViewController> grid;
  // Artwork ids in order of arrival with repeats kept, so a double reveal would show up as a
  // second entry.
  std::vector<std::string> unveiled;
  // Kept as a member because unsubscribing takes the same callback object that was subscribed.
  Velmo::UI::MessageCallback<Velmo::Sparvo::SparvoUnveilMessage> onUnveil;
};

// The key is computed from the statuses and the index alone, without a grid. In the first list,
// position 3 follows PENDING and gets the "tomorrow" text, while position 4 follows NO and gets
// the "previous" one. Position 0 has nothing before it and also gets "previous"; a position after
// MISSED gets "tomorrow".
TEST_F(CategoryGridTest, ALockedPositionSaysWhatUnlocksIt) {
  const struct {
    std::vector<Status> statuses;
    int index;
    bool previous;  // "complete the previous one" rather than "come back tomorrow"
  } cases[] = {
      {{Status::AVAILABLE, Status::AVAILABLE, Status::PENDING, Status::NO, Status::NO}, 3, false},
      {{Status::AVAILABLE, Status::AVAILABLE, Status::PENDING, Status::NO, Status::NO}, 4, true},
      {{Status::NO, Status::NO}, 0, true},
      {{Status::MISSED, Status::NO}, 1, false},
      {{}, 2, true},  // statuses shorter than the position
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const auto& info = Velmo::Sparvo::Facade::infoConfig();
    EXPECT_EQ(CategoryGridViewController::LockedMessageKey(c.statuses, c.index),
              c.previous ? info.unlockedPrevious() : info.unlockedTomorrow());
  }
}

TEST_F(CategoryGridTest, AScheduledCategoryOpensAtItsPendingArtworkWithNumberedPlaceholders) {
  ScheduleAdvent();
  OpenCategory("calendar.advent");
  // Checked first because the next comparison takes an iterator five places past the beginning,
  // which is undefined on a shorter list.
  ASSERT_GE(grid->BannerStatus().size(), 5u);
  EXPECT_EQ(std::vector<Status>(grid->BannerStatus().begin(), grid->BannerStatus().begin() + 5),
            (std::vector<Status>{Status::AVAILABLE, Status::AVAILABLE, Status::PENDING, Status::NO, Status::NO}));
  // Leaves time for the opening scroll to the pending artwork to finish.
  Seconds(1);
  const auto& collection = *grid->CollectionView();
  // Item 2 is the pending one, so the content must rest within one unit of the offset that puts it
  // in front. This has to come before the Cell calls below, which scroll the list themselves.
  EXPECT_NEAR(collection.Content().AnchoredPosition().y,
              collection.GetCollectionOffsetFor({0, 2}, Velmo::UI::UICollectionView::TargetPosition::Front).y, 1);

  // The number shown is the position plus one, so item 2 reads "3". The pending artwork is opaque
  // and the ones after it are at half alpha.
  const struct {
    int item;
    const char* number;
    float alpha;
  } placeholders[] = {{2, "3", 1.0f}, {3, "4", 0.5f}, {4, "5", 0.5f}};
  for (const auto& p : placeholders) {
    SCOPED_TRACE(p.item);
    SparvoViewCell* cell = Cell(p.item);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->indexText->GetGameObject().ActiveSelf());
    EXPECT_EQ(cell->indexText->Text(), p.number);
    EXPECT_FLOAT_EQ(cell->indexText->Color().a, p.alpha);
    EXPECT_FALSE(cell->padLockIcon->GetGameObject().ActiveSelf()) << "locked artworks show no padlock";
  }
  EXPECT_FALSE(Cell(0)->indexText->GetGameObject().ActiveSelf()) << "an available artwork shows its picture";
  EXPECT_FALSE(grid->HeaderView()->CounterShown()) << "an active banner hides its counter";
}

TEST_F(CategoryGridTest, APendingArtworkTappedTwiceRevealsOnce) {
  ScheduleAdvent();
  OpenCategory("calendar.advent");
  // Kept from before the taps, so the checks after the reveal are made against the same artwork.
  const auto drawing = grid->drawings[2];
  Tap(2);
  Tap(2);
  EXPECT_EQ(unveiled, std::vector<std::string>{drawing->id});
  EXPECT_TRUE(SparvoDB::IsUnlockedAsset(drawing->id));
  EXPECT_EQ(grid->BannerStatus()[2], Status::AVAILABLE);
  // By now the artwork is available and never played, a state in which a tap normally starts the
  // game. No game and no loading therefore show that the second tap was ignored.
  EXPECT_TRUE(games.empty() && !grid->IsLoading()) << "the second tap hit the cell being revealed";
  // Longer than the reveal animation, after which no index path may be left marked as animated.
  Seconds(2.5);
  EXPECT_FALSE(grid->CurrentlyAnimatedIndexPath());
  EXPECT_EQ(Cell(2)->Drawing(), drawing);

  // Coming back after a change reads the statuses again: still available, the next one pending
  // once this one is completed.
  Complete(drawing->GetFirstByNumbers());
  Velmo::UI::MessageBus::Send(Velmo::Sparvo::CreationDidChangeMessage({}));
  // Covering the grid with an empty controller and removing it makes the grid reappear without
  // being rebuilt, which is when it takes the change into account.
  auto cover = std::make_shared<Velmo::UI::UIViewController>();
  grid->Present(cover, false);
  cover->Dismiss(false);
  Frames(2);
  EXPECT_EQ(grid->BannerStatus()[2], Status::AVAILABLE);
  // Item 2 is now completed, so the pending place moves on from 2 to 3.
  EXPECT_EQ(grid->BannerStatus()[3], Status::PENDING);
}

// What a tap on a scheduled artwork, a plain one and a level does.
TEST_F(CategoryGridTest, TapsFollowTheStatusAndTheArtwork) {
  ScheduleAdvent();
  OpenCategory("calendar.advent");
  // Shows that the messages found below come from the taps and not from opening the grid.
  EXPECT_TRUE(MessageShown().empty());
  Testing::AnalyticsRecorder analytics;
  Tap(3);  // NO after PENDING
  EXPECT_EQ(MessageShown(), Text(Velmo::Sparvo::Facade::infoConfig().unlockedTomorrow()));
  // Read before the next tap, because the recorder keeps just the last parameters for an event
  // name and item 4 is locked too.
  EXPECT_EQ(analytics.last["click_sparvo_locked"],
            (std::map<std::string, std::string>{{"level_name", grid->drawings[3]->id}, {"lock_reason", "NotAvailable"}}));
  // Each message is dismissed before the next tap, so that MessageShown can't read the previous
  // one.
  grid->presentedViewController()->Dismiss(false);
  Tap(4);  // NO after NO
  EXPECT_EQ(MessageShown(), Text(Velmo::Sparvo::Facade::infoConfig().unlockedPrevious()));
  grid->presentedViewController()->Dismiss(false);
  Frames(2);

  // Available and played: the level cards; available and never played: the game.
  Tap(1);
  EXPECT_TRUE(std::dynamic_pointer_cast<Velmo::Sparvo::MultipleSparvoSelectionViewController>(grid->presentedViewController()));
  grid->presentedViewController()->Dismiss(false);
  Frames(2);
  // Offered before the tap so that the model file, named after the artwork, is available when the
  // game starts.
  Serve("modelsV2/" + grid->drawings[0]->id + ".json");
  Tap(0);
  // The game doesn't start within the tap itself, so the test pumps until one is there. The
  // assertion also guards the back() call below, which is undefined on an empty list.
  ASSERT_TRUE(Until([&] { return !games.empty(); }));
  EXPECT_EQ(games.back()->creation->id, grid->drawings[0]->GetFirstByNumbers()->id);
}

// Without schedule a played artwork opens its level cards and one never played starts at once.
TEST_F(CategoryGridTest, AGridWithoutScheduleOpensTheCardsOfPlayedArtworks) {
  Complete(fox->GetFirstByNumbers());
  Open(std::make_shared<CategoryGridViewController>(std::vector{cat, fox}, "mine"));
  // A grid built from a plain list of artworks has no status at all, which is different from
  // Status::NO.
  EXPECT_FALSE(grid->StatusAt(0));
  Tap(1);
  EXPECT_TRUE(std::dynamic_pointer_cast<Velmo::Sparvo::MultipleSparvoSelectionViewController>(grid->presentedViewController()));
  grid->presentedViewController()->Dismiss(false);
  Frames(2);
  Tap(0);
  ASSERT_TRUE(Until([&] { return !games.empty(); }));
  EXPECT_EQ(games.back()->creation->id, cat->GetFirstByNumbers()->id);
}

// The grid is built from levels here instead of artworks, so there is one cell per level. The
// played level opens the single-level card rather than the artwork's list of cards, and the
// unplayed one starts its game.
TEST_F(CategoryGridTest, AGemsLevelsShowNoPlaceholdersAndOpenTheirCreationCard) {
  const auto foxLevel = fox->GetFirstByNumbers();
  const auto catLevel = cat->GetFirstByNumbers();
  Complete(foxLevel);
  Open(std::make_shared<CategoryGridViewController>(std::vector{foxLevel, catLevel}, "gem"));
  EXPECT_EQ(grid->NumbersOfSparvoCells(), 2);
  EXPECT_FALSE(grid->StatusAt(0));
  EXPECT_FALSE(Cell(0)->indexText->GetGameObject().ActiveSelf());
  Tap(0);
  EXPECT_TRUE(std::dynamic_pointer_cast<Velmo::Sparvo::SingleSparvoSelectionViewController>(grid->presentedViewController()));
  grid->presentedViewController()->Dismiss(false);
  Frames(2);
  Tap(1);
  ASSERT_TRUE(Until([&] { return !games.empty(); }));
  EXPECT_EQ(games.back()->creation->id, catLevel->id);
}

// Each level reads its own artwork's status: with the two first artworks available, both levels
// of the third (the content's two-level sister-app artwork) are pending; the list ends in the
// coming-soon line.
TEST_F(CategoryGridTest, ASisterAppsLevelsReadTheirArtworksStatus) {
  const auto brindlo = SparvoDB::GetDrawingsByCategory("brindlo");
  ASSERT_EQ(brindlo.size(), 3u);
  ASSERT_EQ(brindlo[2]->ByNumbers().size(), 2u) << "the content's two-level sister-app artwork";
  brindlo[0]->Unlock();
  brindlo[1]->Unlock();
  Complete(brindlo[1]->GetFirstByNumbers());
  OpenCategory("brindlo");
  ASSERT_EQ(grid->Mode, CategoryGridViewController::MODE::BYNUMBERS);
  const int last = grid->NumbersOfSparvoCells();
  // Three artworks make four levels: one each for the first two and two for the third.
  ASSERT_EQ(last, 4);
  EXPECT_TRUE(grid->EnableComingSoon());
  // The coming-soon line is an extra item at index 4, right after the levels, and
  // NumbersOfSparvoCells leaves it out.
  EXPECT_EQ(grid->CollectionView()->dataSource->NumberOfItemsInSection(*grid->CollectionView(), 0), last + 1);
  EXPECT_TRUE(grid->IsComingSoonCell({0, last}));
  EXPECT_EQ(grid->ItemSizeFor(*grid->CollectionView(), {0, last}), (Engine::Vector2{grid->MainView().RectFrame().Size().x - 2 * CategoryGridViewController::CellGap, 50}))
      << "the whole line";

  const Status expected[] = {Status::AVAILABLE, Status::AVAILABLE, Status::PENDING, Status::PENDING};
  for (int i = 0; i < last; ++i) {
    SCOPED_TRACE(i);
    // Cells and artworks are numbered differently in this mode: cells 2 and 3 both lead to artwork
    // 2, and so share its status.
    const int d = grid->DrawingIndexAt(i);
    EXPECT_EQ(grid->byNumbers[static_cast<size_t>(i)]->drawingID, grid->drawings[static_cast<size_t>(d)]->id);
    EXPECT_EQ(grid->StatusAt(i), expected[i]);
    SparvoViewCell* cell = Cell(i);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->indexText->GetGameObject().ActiveSelf(), expected[i] == Status::PENDING);
    EXPECT_FALSE(cell->padLockIcon->GetGameObject().ActiveSelf());
  }

  // Revealing the second level unlocks the artwork: its first level shows its picture too.
  Tap(3);
  // The message carries the artwork's id, not the id of the level that was tapped.
  EXPECT_EQ(unveiled, std::vector<std::string>{brindlo[2]->id});
  EXPECT_EQ(grid->StatusAt(2), Status::AVAILABLE);
  EXPECT_FALSE(Cell(2)->indexText->GetGameObject().ActiveSelf());
}

TEST_F(CategoryGridTest, ALockedSisterAppLevelOffersTheSisterApp) {
  OpenCategory("brindlo");
  // Nothing has been unlocked, so the last level, the one just before the coming-soon line, is
  // locked.
  const int locked = grid->NumbersOfSparvoCells() - 1;
  ASSERT_EQ(grid->StatusAt(locked), Status::NO);
  EXPECT_TRUE(Cell(locked)->padLockIcon->GetGameObject().ActiveSelf()) << "a locked level shows the padlock";
  Tap(locked);
  auto popup = std::dynamic_pointer_cast<Velmo::Sparvo::DuzorozuPopupViewController>(grid->presentedViewController());
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->LogicDeleguate, grid.get());
  EXPECT_TRUE(MessageShown().empty());
  // The list of opened addresses may already hold entries, so only its growth is checked.
  const size_t before = Engine::UrlOpener::Opened().size();
  Testing::AnalyticsRecorder analytics;
  popup->OnButtonAcceptClickAction();
  EXPECT_TRUE(analytics.Has("popup_brindlo_bridge_displayed"));
  Seconds(1);
  EXPECT_FALSE(grid->presentedViewController());
  ASSERT_EQ(Engine::UrlOpener::Opened().size(), before + 1);
  EXPECT_EQ(Engine::UrlOpener::Opened().back(),
            Velmo::Sparvo::DeepLink::BuildUrl(Velmo::Sparvo::DeepLink::AppID::brindlo, "open_any_action", "brindlo_collection"));
}

TEST_F(CategoryGridTest, TheHeaderShowsTheCounterOrTheSisterAppsLogo) {
  Complete(SparvoDB::GetDrawingsByCategory("animals")[0]->GetFirstByNumbers());
  OpenCategory("animals");
  auto* header = grid->HeaderView();
  ASSERT_TRUE(header->CounterShown());
  EXPECT_FALSE(header->AppLogoShown());
  // One level was completed above, so the counter reads "1 / " followed by the number of levels
  // available in the category.
  EXPECT_EQ(header->counter->Text(), "1 / " + std::to_string(SparvoDB::GetNumberOfByNumbersAvailableInCategory("animals")));
  EXPECT_EQ(header->label->Text(), Text("animals"));
  EXPECT_EQ(header->label->Color(), SparvoDB::GetCategory("animals")->Color());
  launcher->Dismiss(false);

  OpenCategory("brindlo");
  EXPECT_TRUE(grid->HeaderView()->AppLogoShown());
  EXPECT_FALSE(grid->HeaderView()->CounterShown());
  EXPECT_EQ(grid->HeaderView()->appLogoIcon->GetSprite()->Name(), "GridAppLinkIcons/brindlo");
  launcher->Dismiss(false);

  // A loader that finds nothing stands for a missing icon. It is set before the grid opens, when
  // the header looks for its logo, and removed right after because it is shared by every later
  // test.
  Velmo::UI::ThemeAssets::SetSpriteLoader([](std::string_view) { return nullptr; });
  Engine::LogCapture log;
  OpenCategory("brindlo");
  Velmo::UI::ThemeAssets::SetSpriteLoader(nullptr);
  EXPECT_FALSE(grid->HeaderView()->AppLogoShown());
  EXPECT_TRUE(log.Contains("Cannot find app icon of brindlo"));
}

TEST_F(CategoryGridTest, TheBackButtonDismissesThenRunsWhatWasAppended) {
  using Velmo::Analytics::AnalyticsDescriptionContext;
  OpenCategory("animals");
  EXPECT_EQ(AnalyticsDescriptionContext::GetLastCategoryName(), "animals") << "the grid's navigation context";
  int appended = 0;
  grid->AppendOnBackButtonClicked([&] { ++appended; });
  grid->HeaderView()->OnBack.Invoke();
  // The appended action has already run when Invoke returns, whereas the dismissal is given a
  // second to finish.
  EXPECT_EQ(appended, 1);
  Seconds(1);
  EXPECT_FALSE(launcher->presentedViewController());
  EXPECT_EQ(AnalyticsDescriptionContext::GetLastCategoryName(), "unknown") << "gone with the grid";
}

}  // namespace
