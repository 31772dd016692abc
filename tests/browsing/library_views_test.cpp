/*
 * Checks the library's views one by one against numbers worked out by hand: the size and gauge
 * formulas, the views that stick while the grid scrolls, the tag chips, the banner cells, the
 * counter, the carousel and the grid. Completion flows from levels recorded with Played, through a
 * LibraryModel that supplies the category and the total, to a gauge's fill. Chips and counter
 * reach that model through a plain pointer in their CounterDataSource, so the model has to outlive
 * them. The views are built on the fixture's canvas and need a layout, and mostly a frame, before
 * their cells can be read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "browsing/library/library_banner_view.h"
#include "browsing/library/library_collection_scrolling_follower.h"
#include "browsing/library/library_metrics.h"
#include "browsing/library/library_sparvo_counter_view.h"
#include "browsing/library/new_banner_category_view_cell.h"
#include "browsing/library/new_library_collection_view.h"
#include "browsing/library/ui_collection_view_auto_scroll.h"
#include "browsing/library/tag_progression_selector.h"
#include "data/databases/sparvo_db.h"
#include "engine/core/templates.h"
#include "tests/browsing/cells_test_support.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "foundation/images/image_provider.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"

namespace {

namespace Metrics = Velmo::Sparvo::LibraryMetrics;
using Velmo::Components::HorizontalTagSelectorState;
using Velmo::Sparvo::CreationStatus;
using Velmo::Sparvo::HorizontalTagProgressionSelectorCell;
using Velmo::Sparvo::HorizontalTagProgressionSelectorCellData;
using Velmo::Sparvo::HorizontalTagProgressionSelectorCollectionView;
using Velmo::Sparvo::LibraryCollectionScrollingFollower;
using Velmo::UI::IndexPath;

TEST(LibraryMetricsTest, BannerSizes) {
  // Height is the width divided by 1.8 in all three rows: 360 gives 200 and 540 gives 300. The
  // narrow row leaves 32 of its 300 units free and keeps the ratio.
  const struct {
    float width;
    Engine::Vector2 size;
  } carousel[] = {{400, {360, 200}}, {1000, {540, 300}}, {300, {268, 268 / 1.8f}}};
  for (const auto& c : carousel) {
    EXPECT_FLOAT_EQ(Metrics::CarouselItemSize(c.width).x, c.size.x) << c.width;
    EXPECT_FLOAT_EQ(Metrics::CarouselItemSize(c.width).y, c.size.y) << c.width;
  }
  // A phone shows one banner per line up to 816 units, two above, three above 1232; a tablet
  // starts at two.
  const struct {
    float width;
    int minPerLine, perLine;
    float cellWidth;
  } grid[] = {{360, 1, 1, 336}, {816, 1, 1, 792}, {817, 1, 2, 388}, {1232, 1, 2, 596},
              {1233, 1, 3, 392}, {2000, 1, 3, 648}, {768, 2, 2, 364}};
  for (const auto& c : grid) {
    EXPECT_EQ(Metrics::CollectionCellsPerLine(c.width, c.minPerLine), c.perLine) << c.width;
    const Engine::Vector2 size = Metrics::CollectionCellSize(c.width, c.minPerLine);
    EXPECT_FLOAT_EQ(size.x, c.cellWidth) << c.width;
    EXPECT_FLOAT_EQ(size.y, c.cellWidth / 1.8f) << c.width;
  }
}

TEST(LibraryMetricsTest, GridPaddingStacksTheStickyViews) {
  // No top safe area is set at first, so the minimal margin of 20 is the one that counts.
  Metrics::StickyHeights h;
  h.titleContainerMinMargin = 20;
  h.header = 56.5f;
  h.banner = 250.25f;
  h.counter = 30;
  h.sectionMenuHeight = 70;
  h.safeAreaBottom = 34;
  // 20 + 56.5 + 250.25 + (48 + 10) + 30 + 16 = 430.75
  EXPECT_EQ(Metrics::LibraryGridPadding(h).top, 430);
  // The two expected bottoms fit 70 + 25 with the tab bar and 34 + 25 without it: the menu's
  // height replaces the safe area instead of being added to it.
  EXPECT_EQ(Metrics::LibraryGridPadding(h).bottom, 95);
  h.safeAreaTop = 44;  // a notch beyond the minimal margin
  h.tabBarEnabled = false;
  // The larger of notch and margin is taken, not their sum: 44 in place of 20 turns 430.75 into
  // 454.75, cut to 454. Switching the tab bar off changes only the bottom.
  EXPECT_EQ(Metrics::LibraryGridPadding(h).top, 454);
  EXPECT_EQ(Metrics::LibraryGridPadding(h).bottom, 59);
}

TEST(LibraryMetricsTest, GaugeFillsKeepAStartedGaugeVisible) {
  // A started gauge keeps 4 units at either end. For 1 of 10 at width 200 that is 4/200 + 0.1 * (1
  // - 8/200) = 0.02 + 0.096 = 0.116, and 9 of 10 gives 0.884. The ends skip the formula, which
  // would give 0.02 and 0.98: nothing done is exactly 0 and everything done exactly 1. A total of
  // 0 gives 0 whatever the count.
  const struct {
    int count, total;
    float width, fill;
  } counter[] = {{1, 10, 200, 0.116f}, {0, 10, 200, 0}, {10, 10, 200, 1}, {9, 10, 200, 0.884f}, {0, 0, 200, 0}, {3, 0, 200, 0}};
  for (const auto& c : counter)
    EXPECT_NEAR(Metrics::CounterFill(c.count, c.total, c.width), c.fill, 1e-5) << c.count << "/" << c.total;

  // The same rule on a gauge 60 wide: a quarter becomes 0.0667 + 0.25 * 0.8667 = 0.2833. Even one
  // percent fills a little over the 4 units that keep it visible.
  const struct {
    float fraction, width, fill;
  } chip[] = {{0.25f, 60, 4.f / 60 + 0.25f * (1 - 8.f / 60)}, {0, 60, 0}, {1, 60, 1}, {0.01f, 60, 4.f / 60 + 0.01f * (52.f / 60)}};
  for (const auto& c : chip) EXPECT_NEAR(Metrics::ChipGaugeFill(c.fraction, c.width), c.fill, 1e-6) << c.fraction;
  EXPECT_NEAR(Metrics::ChipGaugeFill(0.25f, 60), 0.2833f, 1e-4);
  // A fraction that is not a number comes out unchanged, unlike the counter's formula, which turns
  // a total of 0 into 0. A caller with an empty category has to deal with it before showing the
  // gauge.
  EXPECT_TRUE(std::isnan(Metrics::ChipGaugeFill(NAN, 60)));
}

class LibraryViewsTest : public Testing::Cells::CellsTest {
 protected:
  // A viewport 360 x 640 whose content a test moves by hand, then reports as scrolled.
  LibraryViewsTest() {
    Engine::GameObject& viewport = Engine::UI::CreateUIObject("Viewport", &canvas->GetTransform());
    scroll = &viewport.AddComponent<Velmo::UI::VelmoScrollRect>();
    Engine::GameObject& content = Engine::UI::CreateUIObject("Content", &viewport.GetTransform());
    this->content = &Engine::UI::RequireRectTransform(content);
    scroll->SetContent(this->content);
  }
  // Moving the content does not by itself tell the followers, so the scroll event is raised by
  // hand. Its argument is a dummy; the position comes from the content.
  void ScrollTo(float y) {
    content->SetAnchoredPosition({0, y});
    scroll->onValueChanged().Invoke({0, 0});
  }
  // The start position is set before the component is added and given a target, so that the
  // follower measures its displacement from there.
  LibraryCollectionScrollingFollower& Follower(float startY) {
    Engine::GameObject& view = Engine::UI::CreateUIObject("Sticky", &canvas->GetTransform());
    Engine::UI::RequireRectTransform(view).SetAnchoredPosition({0, startY});
    return view.AddComponent<LibraryCollectionScrollingFollower>();
  }
  static float Y(const Engine::Component& c) { return Engine::UI::RequireRectTransform(c.GetGameObject()).AnchoredPosition().y; }

  Velmo::UI::VelmoScrollRect* scroll = nullptr;
  Engine::UI::RectTransform* content = nullptr;
};

TEST_F(LibraryViewsTest, FollowerSticksAtItsStopAndIsReleasedAtTheSamePlace) {
  auto& free = Follower(-300);
  auto& sticky = Follower(-300);
  sticky.IsStopFollowAtPositionEnabled = true;
  sticky.StopFollowAtPosition = -100;
  free.SetScrollingTarget(scroll);
  sticky.SetScrollingTarget(scroll);
  // Expected place: start plus scroll, with negative scroll taken as 0, and for the sticky one no
  // higher than its stop. At 500 the free view is at -300 + 500 = 200 while the sticky one stays
  // at -100 with its displacement held at 200. The steps share state and run in order: 199 comes
  // after 500 to show the view let go as soon as the scroll falls below the 200 that reached the
  // stop.
  const struct {
    float contentY, freeY, stickyY, stickyDisplacement;
  } steps[] = {{0, -300, -300, 0},      {150, -150, -150, 150}, {200, -100, -100, 200}, {500, 200, -100, 200},
               {199, -101, -101, 199}, {-40, -300, -300, 0}};  // pulled past the top: not followed
  for (const auto& s : steps) {
    ScrollTo(s.contentY);
    EXPECT_FLOAT_EQ(Y(free), s.freeY) << s.contentY;
    EXPECT_FLOAT_EQ(Y(sticky), s.stickyY) << s.contentY;
    EXPECT_FLOAT_EQ(sticky.Displacement(), s.stickyDisplacement) << s.contentY;
  }
}

TEST_F(LibraryViewsTest, FollowerKeepsItsScrolledPlaceAcrossARelayout) {
  auto& sticky = Follower(-300);
  sticky.IsStopFollowAtPositionEnabled = true;
  sticky.StopFollowAtPosition = -100;
  sticky.SetScrollingTarget(scroll);
  ScrollTo(500);
  ASSERT_FLOAT_EQ(Y(sticky), -100);
  // A relayout puts the view back at its unscrolled place 20 lower, then adds the displacement.
  auto& rect = Engine::UI::RequireRectTransform(sticky.GetGameObject());
  // The new stop has to be in place before the update. The displacement is still 200, so the view
  // is put at -320 + 200 = -120. UpdateOffset then takes the new resting place from this position,
  // and the forced update applies the scroll of 500 again, which ends at the stop.
  sticky.StopFollowAtPosition = -120;
  rect.SetAnchoredPosition({0, -320 + sticky.Displacement()});
  sticky.UpdateOffset();
  sticky.ForceScrollingTargetUpdate();
  EXPECT_FLOAT_EQ(Y(sticky), -120);
  ScrollTo(0);
  // Had the old start been kept, the view would return to -300 instead of -320.
  EXPECT_FLOAT_EQ(Y(sticky), -320);
  // A new target: the old one no longer moves it.
  Engine::GameObject& other = Engine::UI::CreateUIObject("Other", &canvas->GetTransform());
  auto& otherScroll = other.AddComponent<Velmo::UI::VelmoScrollRect>();
  otherScroll.SetContent(&Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("C", &other.GetTransform())));
  sticky.SetScrollingTarget(&otherScroll);
  ScrollTo(50);
  // Still following the old scroll would have put the view at -320 + 50 = -270.
  EXPECT_FLOAT_EQ(Y(sticky), -320);
}

class TagProgressionTest : public Testing::Cells::CellsTest {
 protected:
  // The totals are set by hand so that the expected fractions do not depend on how many levels the
  // content holds: 4 for the animals, 0 for the empty category.
  TagProgressionTest() {
    animals.category = *Velmo::Sparvo::SparvoDB::GetCategory("animals");
    animals.numAvailableByNumbers = 4;
    empty.category = *Velmo::Sparvo::SparvoDB::GetCategory("future");
    empty.numAvailableByNumbers = 0;
  }
  // The chip keeps the address of the model, not a copy. The tests pass the fixture's members,
  // which live as long as the row; a temporary would leave the pointer dangling.
  std::shared_ptr<HorizontalTagProgressionSelectorCellData> Chip(int index, const Velmo::Sparvo::LibraryModel& model,
                                                                  HorizontalTagSelectorState state) {
    auto chip = std::make_shared<HorizontalTagProgressionSelectorCellData>();
    chip->CellIndex = index;
    chip->Text = model.category.id;
    chip->State = state;
    chip->CounterDataSource = std::make_shared<Velmo::Sparvo::CounterDataSource>();
    chip->CounterDataSource->libraryModel = &model;
    return chip;
  }
  // The size is given before the data and the layout, because the row needs its width to decide
  // which chips are visible. The frame at the end lets the cells appear before a test asks for
  // them.
  HorizontalTagProgressionSelectorCollectionView& Row(std::vector<std::shared_ptr<Velmo::Components::HorizontalTagSelectorCellData>> chips) {
    Engine::GameObject& go = Engine::Templates::Instantiate("HorizontalTagProgressionSelectorCollectionView", &canvas->GetTransform());
    auto& row = *go.GetComponent<HorizontalTagProgressionSelectorCollectionView>();
    row.Init();
    row.RectFrame().SetSizeDelta({400, 48});
    row.SetData(std::move(chips));
    row.SetLayout();
    Frame();
    return row;
  }
  // The index must be that of a chip visible in the 400 units of the row. Tests fetch the cell
  // again after a reload rather than keep the reference, as the row may hand the chip another
  // cell.
  static HorizontalTagProgressionSelectorCell& Cell(HorizontalTagProgressionSelectorCollectionView& row, int index) {
    auto* cell = dynamic_cast<HorizontalTagProgressionSelectorCell*>(row.VisibleCellAt(IndexPath(0, index)));
    EXPECT_NE(cell, nullptr);
    return *cell;
  }
  static bool GaugeShown(HorizontalTagProgressionSelectorCell& cell) { return cell.gaugeContainer->GetGameObject().ActiveSelf(); }
  static float Fill(HorizontalTagProgressionSelectorCell& cell) { return cell.gaugeForeground->FillAmount(); }

  Velmo::Sparvo::LibraryModel animals, empty;
};

TEST_F(TagProgressionTest, ChipsShowTheirCompletionUnlessSelected) {
  // One completed level out of the model's 4 makes the 0.25 expected below.
  Played("fox_001_l1", CreationStatus::COMPLETED);
  Played("cat_001_l1", CreationStatus::PROGRESS);  // in progress counts for nothing
  auto& row = Row({Chip(0, animals, HorizontalTagSelectorState::Selected), Chip(1, animals, HorizontalTagSelectorState::Default),
                   Chip(2, empty, HorizontalTagSelectorState::Default)});
  EXPECT_FALSE(GaugeShown(Cell(row, 0)));
  auto& started = Cell(row, 1);
  ASSERT_TRUE(GaugeShown(started));
  // The gauge's width is read from the cell because it depends on the laid out chip. The expected
  // fill then uses the 4 units kept at each end.
  const float w = Velmo::UI::Extensions::Width(*started.gaugeContainer);
  EXPECT_NEAR(Fill(started), 4 / w + 0.25f * (1 - 8 / w), 1e-5);
  EXPECT_EQ(row.cellsData[1]->IconOption, Velmo::UI::VelmoButton::IconOption::None);
  // 0 of 0: neither the gauge nor the icon.
  EXPECT_FALSE(GaugeShown(Cell(row, 2)));
  EXPECT_EQ(row.cellsData[2]->IconOption, Velmo::UI::VelmoButton::IconOption::None);
  // Selecting the other chip shows the first one's gauge.
  row.SelectTag(1, false);
  EXPECT_TRUE(GaugeShown(Cell(row, 0)));
  EXPECT_FALSE(GaugeShown(Cell(row, 1)));
}

TEST_F(TagProgressionTest, GaugesAreRecomputedOnlyOnceMarkedOutOfDate) {
  auto& row = Row({Chip(0, animals, HorizontalTagSelectorState::Selected), Chip(1, animals, HorizontalTagSelectorState::Default)});
  EXPECT_EQ(Fill(Cell(row, 1)), 0);  // none started: empty, not the minimal width
  // Taken while the chip has no icon, for comparison once the completed category gets one.
  const float narrowWidth = Velmo::UI::Extensions::Width(Cell(row, 1).RectFrame());
  // Four completed levels make 4 of 4. They are recorded after the row has read its progress, so
  // the chips go on showing the old value until they are marked.
  for (const char* level : {"fox_001_l1", "fox_001_l2", "fox_001_l3", "cat_001_l1"}) Played(level, CreationStatus::COMPLETED);
  row.Reload();
  Frame();
  EXPECT_EQ(Fill(Cell(row, 1)), 0) << "a current gauge is not read again";
  // Marking works per chip: chip 1 has the same category but keeps its old gauge after this
  // reload, since only chip 0 was marked.
  row.SetProgressOutdated(0);  // another chip
  row.Reload();
  Frame();
  EXPECT_EQ(Fill(Cell(row, 1)), 0);
  // Marking alone changes nothing on screen; the new progress is read during the reload that
  // follows.
  row.SetProgressOutdated(1);
  row.Reload();
  Frame();
  auto& done = Cell(row, 1);
  EXPECT_FALSE(GaugeShown(done)) << "a complete category shows its icon instead";
  EXPECT_EQ(row.cellsData[1]->IconOption, Velmo::UI::VelmoButton::IconOption::Left);
  EXPECT_GT(Velmo::UI::Extensions::Width(done.RectFrame()), narrowWidth) << "the icon widens the chip";
  EXPECT_EQ(row.cellsData[0]->IconOption, Velmo::UI::VelmoButton::IconOption::Left) << "marked earlier, read at the reload";
  row.SetProgressOutdated();
  // Without an index the call marks chip 0 as well. The flag is set at once, before any reload.
  EXPECT_TRUE(dynamic_cast<HorizontalTagProgressionSelectorCellData&>(*row.cellsData[0]).GaugeProgressOutdated);
}

}  // namespace

namespace {

using Velmo::Sparvo::BannerData;
using Velmo::Sparvo::BannerType;
using Velmo::Sparvo::LibrarySparvoCounterView;
using Velmo::Sparvo::NewBannerCategoryViewCell;

class BannerAndCounterTest : public Testing::Cells::CellsTest {
 protected:
  NewBannerCategoryViewCell& Cell() {
    auto& cell = Velmo::UI::UIFactory::Create<NewBannerCategoryViewCell>(canvas);
    cell.SetSizeAndLayout({360, 200});
    return cell;
  }
  // A null category id leaves the banner without a category, as the collections banner has none.
  // Any other id must exist in the database, since the lookup's result is dereferenced.
  static BannerData Banner(BannerType type, const char* categoryId, const char* id) {
    BannerData banner;
    banner.BannerType = type;
    if (categoryId) banner.SparvoCategory = *Velmo::Sparvo::SparvoDB::GetCategory(categoryId);
    banner.BannerID = id;
    banner.BannerColor = Engine::Color{0.9f, 0.1f, 0.4f, 1};
    return banner;
  }
  enum class Shown { Cta, Gauge, Check };
  static Shown WhatShows(NewBannerCategoryViewCell& cell) {
    const bool cta = cell.fakeButtonRt->GetGameObject().ActiveSelf();
    const bool gauge = cell.gauge->GetGameObject().ActiveSelf();
    const bool check = cell.checkContainer->GetGameObject().ActiveSelf();
    // The three flags add up as 0 or 1 each, so a sum of 1 rules out both overlapping controls and
    // an empty band.
    EXPECT_EQ(cta + gauge + check, 1) << "exactly one control at the band's right";
    return cta ? Shown::Cta : gauge ? Shown::Gauge : Shown::Check;
  }
  LibrarySparvoCounterView& Counter(float width) {
    auto& counter = Velmo::UI::UIFactory::Create<LibrarySparvoCounterView>(canvas);
    counter.RectFrame().SetSizeDelta({width, 28});
    return counter;
  }
  // The fill is drawn by hiding the rest: padding z is the part of the width the mask cuts off. At
  // width 200 a fill of 0.116 leaves 176.8 hidden.
  float MaskFill(LibrarySparvoCounterView& counter) {
    return 1 - counter.gaugeMask->Padding().z / Velmo::UI::Extensions::Width(counter.RectFrame());
  }
};

TEST_F(BannerAndCounterTest, BannerShowsTheCallToActionUntilStartedThenTheGaugeThenATick) {
  // A level in progress is enough to replace the call to action with the gauge, but only completed
  // levels count in its value, hence 0 of 4 for the animals. The plants are 1 of 1 and go straight
  // to the tick.
  Played("fox_001_l1", CreationStatus::PROGRESS);
  Played("rose_001_l1", CreationStatus::COMPLETED);
  using Loc = Velmo::Loc::LocalisationPackageExtensions;
  const struct {
    BannerData banner;
    Shown shown;
    int value, max;
    std::string title, cta;
  } cases[] = {
      {Banner(BannerType::Collections, nullptr, "sparvo.collections"), Shown::Cta, 0, 0, Loc::Localized("sparvo.collections"),
       Loc::Localized("color.now")},
      {Banner(BannerType::Category, "animals", "animals"), Shown::Gauge, 0, 4, Loc::Localized("animals"), ""},
      {Banner(BannerType::Category, "plants", "plants"), Shown::Check, 1, 1, Loc::Localized("plants"), ""},
      {Banner(BannerType::AppLink, "brindlo", "brindlo"), Shown::Cta, 0, 4, Loc::Localized("brindlo"),
       Loc::Localized("download.now")},
  };
  auto& cell = Cell();  // one cell restyled for every banner, as a recycled one is
  for (const auto& c : cases) {
    // Nothing is reset between two cases, so a control, value or text left over from the previous
    // banner would fail the checks of the next one.
    cell.SetBannerData(c.banner);
    EXPECT_EQ(WhatShows(cell), c.shown) << c.banner.BannerID;
    EXPECT_EQ(cell.gauge->Value(), c.value) << c.banner.BannerID;
    EXPECT_EQ(cell.gauge->MaxValue(), c.max) << c.banner.BannerID;
    EXPECT_EQ(cell.bannerTitleText->Text(), c.title) << c.banner.BannerID;
    // The gauge and the tick hide the button, so its text matters only in the cases that expect
    // one.
    if (!c.cta.empty()) {
      EXPECT_EQ(cell.fakeButtonText->Text(), c.cta) << c.banner.BannerID;
    }
    EXPECT_EQ(cell.bannerTitleText->Color(), c.banner.BannerColor);
  }
}

TEST_F(BannerAndCounterTest, ARestyledBannerCancelsItsPendingPicture) {
  auto& cell = Cell();
  cell.SetBannerData(Banner(BannerType::Category, "animals", "animals"));
  // 0 stands for no load in progress, so the id must differ from it before it can be used to
  // recognise the first load later.
  const int64_t first = cell.PendingBackgroundLoad();
  ASSERT_NE(first, 0);
  cell.SetBannerData(Banner(BannerType::Category, "plants", "plants"));
  EXPECT_NE(cell.PendingBackgroundLoad(), first);
  // Cancelling returns false for a load that is no longer pending. The restyled cell has already
  // dropped it, so the first picture cannot arrive late over the second banner.
  EXPECT_FALSE(Velmo::Sparvo::ImageProvider::CancelLoading(first)) << "already cancelled";
}

TEST_F(BannerAndCounterTest, CounterFillsItsShareAndAnEmptyTotalStaysEmpty) {
  for (const char* level : {"fox_001_l1"}) Played(level, CreationStatus::COMPLETED);
  Velmo::Sparvo::LibraryModel animals;
  animals.category = *Velmo::Sparvo::SparvoDB::GetCategory("animals");
  animals.numAvailableByNumbers = 10;
  Velmo::Sparvo::LibraryModel nothing;
  nothing.category = *Velmo::Sparvo::SparvoDB::GetCategory("future");
  auto& counter = Counter(200);
  counter.DataSource = std::make_shared<Velmo::Sparvo::CounterDataSource>();
  counter.DataSource->libraryModel = &animals;
  counter.UpdateCounter();
  // 1 of 10 at width 200, that is 4/200 + 0.1 * (1 - 8/200) = 0.116.
  EXPECT_NEAR(MaskFill(counter), 0.116f, 1e-5);
  EXPECT_EQ(counter.text->Text(), Velmo::Loc::LocalisationPackageExtensions::Localized("sparvo.completed.counter", "1", "10"));
  // The counter's text exists twice, once of its own and once for the gauge, and both copies have
  // to say the same.
  EXPECT_EQ(counter.gaugeText->Text(), counter.text->Text());

  // Only the model behind the same data source changes; UpdateCounter has to read it again. An
  // empty total must give a fill of 0, since a division by it would give no number.
  counter.DataSource->libraryModel = &nothing;
  counter.UpdateCounter();
  EXPECT_EQ(MaskFill(counter), 0);
  EXPECT_FALSE(std::isnan(counter.GaugeProgression()));
}

TEST_F(BannerAndCounterTest, CounterSwapsItsTextWhileTheFillRunsAndANewSwapKillsTheOld) {
  Played("fox_001_l1", CreationStatus::COMPLETED);
  Velmo::Sparvo::LibraryModel four, ten;
  // Both models share the category and its one completed level, so only the totals differ: 1 of 4
  // against 1 of 10.
  four.category = ten.category = *Velmo::Sparvo::SparvoDB::GetCategory("animals");
  four.numAvailableByNumbers = 4;
  ten.numAvailableByNumbers = 10;
  auto& counter = Counter(200);
  counter.DataSource = std::make_shared<Velmo::Sparvo::CounterDataSource>();
  counter.DataSource->libraryModel = &ten;
  counter.UpdateCounter();
  const std::string before = counter.text->Text();

  counter.DataSource->libraryModel = &four;
  counter.AnimateUpdateCounter();
  Frames(12);  // 0.2 s: fading out, the old text
  EXPECT_EQ(counter.text->Text(), before);
  EXPECT_LT(counter.text->Color().a, 1);
  // The second swap starts 0.2 s into the first. If the first were still alive, it could set the
  // text of 1 of 4 or leave the colour half faded after the second one ends.
  counter.DataSource->libraryModel = &ten;
  counter.AnimateUpdateCounter();  // back to 1 of 10 before the first swap ended
  // One second of frames, enough for the new swap to finish: old text, full opacity and the fill
  // of 1 of 10 again.
  Frames(60);
  EXPECT_EQ(counter.text->Text(), before);
  EXPECT_FLOAT_EQ(counter.text->Color().a, 1);
  EXPECT_NEAR(MaskFill(counter), 0.116f, 1e-4);
}

}  // namespace

namespace {

using Velmo::Sparvo::LibraryBannerView;
using Velmo::Sparvo::NewLibraryCollectionView;
using Velmo::Sparvo::UICollectionViewAutoScroll;

// The carousel's data source: banner cells of the given banners.
class Banners : public Velmo::UI::IUICollectionViewDataSource, public Velmo::UI::IUICollectionViewDelegate {
 public:
  explicit Banners(LibraryBannerView& view, std::vector<BannerData> banners) : view(view), banners(std::move(banners)) {}
  int32_t NumberOfSections(Velmo::UI::UICollectionView&) override { return 1; }
  int32_t NumberOfItemsInSection(Velmo::UI::UICollectionView&, int32_t) override { return static_cast<int32_t>(banners.size()); }
  // The size comes from the banner view itself, so the collection lays out its items with the same
  // size the view computes.
  Engine::Vector2 ItemSizeFor(Velmo::UI::UICollectionView&, const IndexPath&) override { return view.GetItemSize(); }
  Velmo::UI::UICollectionViewCell& CellForItemAt(Velmo::UI::UICollectionView& c, const IndexPath& path) override {
    // A dequeued cell may have shown another banner before, so it is given its data each time it
    // is asked for.
    auto& cell = c.DequeueCell<NewBannerCategoryViewCell>(path);
    cell.SetBannerData(banners[static_cast<size_t>(path.Item)]);
    return cell;
  }
  void DidSelectItemAt(Velmo::UI::UICollectionView&, const IndexPath&) override {}
  // This call links scrolling to the dots: the item scrolled over becomes the active dot.
  void DidScrollOverItemAt(Velmo::UI::UICollectionView&, const IndexPath& path) override { view.UpdateDot(path.Item); }
  void DidEndSnapAt(Velmo::UI::UICollectionView&, const IndexPath&) override {}
  LibraryBannerView& view;
  std::vector<BannerData> banners;
};

class CarouselAndGridTest : public BannerAndCounterTest {
 protected:
  // The fixture owns the data source through its list, and the caller only receives a plain
  // pointer. Each source sits behind its own unique_ptr, so a further carousel does not move the
  // earlier ones.
  LibraryBannerView& Carousel(Banners*& source) {
    // A phone's width (the canvas follows the window).
    auto& phone = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("Phone", &canvas->GetTransform()));
    phone.SetSizeDelta({400, 800});
    auto& view = Velmo::UI::UIFactory::Create<LibraryBannerView>(&phone);
    sources.push_back(std::make_unique<Banners>(
        view, std::vector<BannerData>{Banner(BannerType::Collections, nullptr, "sparvo.collections"),
                                      Banner(BannerType::Category, "animals", "animals"),
                                      Banner(BannerType::Category, "plants", "plants")}));
    source = sources.back().get();
    // Data source and delegate are set before the layout and the reset, because the reset builds
    // the banners and their dots from what the source reports.
    view.SetBannerCollectionDataSource(source);
    view.SetBannerCollectionEventDelegate(source);
    view.SetLayout();
    view.ResetBannerCollection();
    Frame();
    return view;
  }
  std::vector<std::unique_ptr<Banners>> sources;
};

TEST_F(CarouselAndGridTest, CarouselDotsFollowTheCentredBanner) {
  Banners* source = nullptr;
  auto& view = Carousel(source);
  EXPECT_FLOAT_EQ(view.GetItemSize().x, 360);
  EXPECT_FLOAT_EQ(view.GetItemSize().y, 200);
  ASSERT_EQ(view.bannerDots.size(), 3u);
  EXPECT_EQ(view.CurrentActiveDotIndex(), 0);
  EXPECT_EQ(view.bannerDots[0]->Color(), view.dotsColorOn);
  view.UpdateDot(2);
  EXPECT_EQ(view.bannerDots[0]->Color(), view.dotsColorOff);
  EXPECT_EQ(view.bannerDots[2]->Color(), view.dotsColorOn);
  // Reset: back to the first banner, every dot rebuilt.
  view.ResetBannerCollection();
  Frame();
  ASSERT_EQ(view.bannerDots.size(), 3u);
  EXPECT_EQ(view.CurrentActiveDotIndex(), 0);
}

TEST_F(CarouselAndGridTest, AutoScrollGoesOneBannerAtATimeAndTurnsBackAtTheEnd) {
  Banners* source = nullptr;
  auto& view = Carousel(source);
  // The name carries an underscore because auto is a keyword.
  auto& auto_ = *view.carousel->GetGameObject().GetComponent<UICollectionViewAutoScroll>();
  std::vector<int> centred;
  // One sample per second, taken after it has passed: centred[3] is the state at 4 s and
  // centred[6] at 7 s. The samples checked after a move lie one or two seconds behind it, so that
  // its animation has ended.
  for (int second = 0; second < 21; ++second) {
    Frames(60);
    centred.push_back(view.carousel->CurrentCenteredIndexPath().Item);
  }
  // Moves at 5, 10, 15 and 20 s: 0 -> 1 -> 2, then back to 1 and 0.
  EXPECT_EQ(centred[3], 0);
  EXPECT_EQ(centred[6], 1);
  EXPECT_EQ(centred[11], 2);
  EXPECT_EQ(centred[16], 1);
  EXPECT_EQ(centred[20], 0);
  // The direction turned at the last banner and is still backwards on reaching the first; it has
  // not yet turned again there.
  EXPECT_EQ(auto_.Direction(), -1);
  EXPECT_EQ(view.CurrentActiveDotIndex(), 0);
}

// Keeps the tapped cells in two lists, so a test can tell which of the two callbacks ran and for
// which cell.
class GridTaps : public Velmo::Sparvo::NewLibraryCollectionViewIActionDelegate {
 public:
  void OnSparvoCellClick(Velmo::Sparvo::SparvoViewCell* cell) override { artworks.push_back(cell); }
  void OnCollectionCellClick(NewBannerCategoryViewCell* cell) override { banners.push_back(cell); }
  std::vector<Velmo::Sparvo::SparvoViewCell*> artworks;
  std::vector<NewBannerCategoryViewCell*> banners;
};

TEST_F(CarouselAndGridTest, LibraryGridLaysAListOutByItsFirstCell) {
  auto& grid = Velmo::UI::UIFactory::Create<NewLibraryCollectionView>(canvas);
  grid.RectFrame().SetSizeDelta({400, 800});
  GridTaps taps;
  grid.ActionDelegate = &taps;
  using CellData = NewLibraryCollectionView::CellData;
  grid.SetData({CellData(Banner(BannerType::Category, "animals", "animals")), CellData(Banner(BannerType::Category, "plants", "plants"))}, true);
  grid.SetLayout();
  Frame();
  // One banner on the line takes the width less the margins: 400 - 24 = 376.
  EXPECT_FLOAT_EQ(grid.CollectionItemSize().x, 376);  // a phone: one banner per line
  EXPECT_EQ(grid.CollectionViewLayout()->interitemSpacing, 16);
  auto* banner = dynamic_cast<NewBannerCategoryViewCell*>(grid.VisibleCellAt(IndexPath(0, 1)));
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->BannerData().BannerID, "plants");
  grid.DidSelectItemAt(grid, IndexPath(0, 1));
  // Compares cell addresses: the delegate must receive the very cell shown at that index.
  EXPECT_EQ(taps.banners, (std::vector<NewBannerCategoryViewCell*>{banner}));

  // The same grid is filled again with artworks. As the first cell is now a drawing, the grid has
  // to leave the banner layout, and its cells must be of the other type.
  grid.SetData({CellData(Velmo::Sparvo::SparvoDB::GetDrawing("fox_001")), CellData(Velmo::Sparvo::SparvoDB::GetDrawing("cat_001"))}, true);
  grid.SetLayout();
  Frame();
  EXPECT_FLOAT_EQ(grid.SparvoItemSize().x, 180);
  EXPECT_NE(dynamic_cast<Velmo::Sparvo::SparvoViewCell*>(grid.VisibleCellAt(IndexPath(0, 0))), nullptr);
  grid.DidSelectItemAt(grid, IndexPath(0, 0));
  // The artwork tap went to its own callback, and the list of banners still holds only the earlier
  // tap.
  EXPECT_EQ(taps.artworks.size(), 1u);
  EXPECT_EQ(taps.banners.size(), 1u);
}

}  // namespace
