/*
 * Runs a real artwork grid on a canvas and checks its layout, cell binding, taps, animated swaps
 * of data, scroll bar and clipping. The fixture registers the grid's template, MakeGrid creates a
 * grid of a given size and connects the tap recorder, and the test then feeds it artworks. Tests
 * that look at cells or scrolling also call SetLayout after SetData. Animations are stepped by
 * hand at 60 frames a second, so the frame counts here must follow the grid's fade times.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "browsing/grid/base_sparvo_collection_view.h"
#include "browsing/grid/sparvo_grid_template.h"
#include "data/databases/sparvo_db.h"
#include "engine/core/templates.h"
#include "tests/browsing/cells_test_support.h"
#include "ui/controllers/ui_factory.h"

namespace {

using Velmo::Sparvo::SparvoCollectionViewCellData;
using Velmo::Sparvo::SparvoDB;
using Velmo::Sparvo::SparvoViewCell;
using Velmo::UI::IndexPath;

// Makes the scroll handler callable from the tests, which can then report a scroll without
// dragging.
class TestGrid : public Velmo::Sparvo::BaseSparvoCollectionView<SparvoCollectionViewCellData,
                                                                 Velmo::Sparvo::SparvoCollectionViewIActionDelegate> {
 public:
  using BaseSparvoCollectionView::OnScrollRect_OnScroll;
};

// Records the cells handed to the delegate, null ones included. The pointers are not owned and
// hold only as long as the grid keeps its cells.
class Taps : public Velmo::Sparvo::SparvoCollectionViewIActionDelegate {
 public:
  void OnSparvoCellClick(SparvoViewCell* cell) override { cells.push_back(cell); }
  std::vector<SparvoViewCell*> cells;
};

// Keeps the order of the ids, which is the order of the cells: the artwork at index 1 belongs to
// IndexPath(0, 1).
std::vector<SparvoCollectionViewCellData> Artworks(std::initializer_list<const char*> ids) {
  std::vector<SparvoCollectionViewCellData> out;
  for (const char* id : ids) out.push_back({SparvoDB::GetDrawing(id)});
  return out;
}

class GridTest : public Testing::Cells::CellsTest {
 protected:
  // The template is registered under a global name, so the destructor removes it and the next test
  // can register its own.
  GridTest() {
    Engine::Templates::Register("TestGrid", [](Engine::GameObject& root) { Velmo::Sparvo::SparvoGridTemplate::Build<TestGrid>(root); });
  }
  ~GridTest() override { Engine::Templates::Unregister("TestGrid"); }
  // The scene owns the grid and the caller gets a reference. A test that makes several destroys
  // each one before the next, so that they do not share the canvas.
  TestGrid& MakeGrid(Engine::Vector2 size) {
    auto& grid = Velmo::UI::UIFactory::Create<TestGrid>(canvas);
    grid.RectFrame().SetSizeDelta(size);
    grid.ActionDelegate = &taps;
    return grid;
  }
  // In this fixture a request for the scroll sound leaves an error in the log that names it, so
  // counting those errors counts the requests. The count covers everything since the last
  // log.Clear().
  size_t ScrollSounds() const {
    const auto errors = log.Messages(Engine::LogType::Error);
    return static_cast<size_t>(std::count_if(errors.begin(), errors.end(), [](const std::string& m) {
      return m.find("\"Scroll\"") != std::string::npos;
    }));
  }
  Taps taps;
};

TEST_F(GridTest, CellsAreSquareAndAsManyPerLineAsTheWidthAllows) {
  // The widths add up as padding, cells and gaps: 16 + 180 + 8 + 180 + 16 = 400. For 800, three
  // cells of 250 take 798, and the 2 units lost by rounding down stay empty.
  const struct {
    float width, side;
    int perLine;
  } cases[] = {{400, 180, 2}, {800, 250, 3}, {150, 55, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    auto& grid = MakeGrid({c.width, 600});
    grid.SetData(Artworks({"fox_001", "cat_001", "dog_001", "rose_001"}), false);
    EXPECT_EQ(grid.SparvoItemSize(), (Engine::Vector2{c.side, c.side}));
    const auto& layout = *grid.CollectionViewLayout();
    EXPECT_EQ(layout.padding.left, 16);
    EXPECT_EQ(layout.padding.right, 16);
    EXPECT_EQ(layout.lineSpacing, 8);
    EXPECT_EQ(layout.interitemSpacing, 8);
    const auto& items = layout.LayoutAttributes();
    ASSERT_EQ(items.size(), 4u);
    // Cells on one line share their y, so those level with the first item are the first line.
    const int onFirstLine = static_cast<int>(std::count_if(items.begin(), items.end(), [&](const auto& a) {
      return a.Rect.y == items[0].Rect.y;
    }));
    EXPECT_EQ(onFirstLine, std::min(c.perLine, 4));
    Engine::DestroyImmediate(&grid.GetGameObject());
  }
}

TEST_F(GridTest, EachBoundCellShowsItsArtworkWithTheScrollSoundAndAnEmptyListChangesNothing) {
  auto& grid = MakeGrid({400, 600});
  grid.SetData({}, false);
  grid.SetLayout();
  EXPECT_EQ(grid.SparvoItemSize(), (Engine::Vector2{0, 0}));  // the layout was left alone
  EXPECT_EQ(grid.CollectionViewLayout()->padding.left, 0);
  EXPECT_TRUE(grid.CollectionViewLayout()->LayoutAttributes().empty());
  EXPECT_EQ(ScrollSounds(), 0u);

  grid.SetData(Artworks({"fox_001", "cat_001", "dog_001"}), false);
  grid.SetLayout();
  // Cells may already have been bound while the data was set and laid out. Clearing the log here
  // leaves only the sounds of the Reload to be counted.
  log.Clear();
  grid.Reload();
  // Three artworks make two lines, 180 + 8 + 180 = 368 units tall, which fit into the 600, so all
  // three have a visible cell.
  for (int item = 0; item < 3; ++item) {
    auto* cell = dynamic_cast<SparvoViewCell*>(grid.VisibleCellAt(IndexPath(0, item)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Drawing(), grid.CellsData()[static_cast<size_t>(item)].Drawing);
  }
  EXPECT_EQ(ScrollSounds(), 3u);
}

TEST_F(GridTest, ATapHandsTheVisibleCellToTheDelegate) {
  auto& grid = MakeGrid({400, 600});
  grid.SetData(Artworks({"fox_001", "cat_001"}), false);
  grid.SetLayout();
  // The selection callback is called directly, with no touch involved. Item 1 is the second
  // artwork, the cat.
  grid.DidSelectItemAt(grid, IndexPath(0, 1));
  grid.DidSelectItemAt(grid, IndexPath(0, 9));  // not shown: the delegate hears of it with no cell
  ASSERT_EQ(taps.cells.size(), 2u);
  ASSERT_NE(taps.cells[0], nullptr);
  EXPECT_EQ(taps.cells[0]->Drawing()->id, "cat_001");
  EXPECT_EQ(taps.cells[1], nullptr);
}

TEST_F(GridTest, ASwapFadesOutSwapsAndFadesBackInWithoutTouchesMeanwhile) {
  // In seconds: out in 0.3 and back in by 0.8, or out in 0.15 and back in by 0.4 when quick.
  const struct {
    bool quick;
    int swapFrame, endFrame;  // at 60 frames a second
  } cases[] = {{false, 18, 48}, {true, 9, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quick);
    auto& grid = MakeGrid({400, 600});
    grid.SetData(Artworks({"fox_001"}), false);
    int changed = 0;
    grid.AnimateSetData(Artworks({"cat_001", "dog_001"}), [&] { ++changed; }, c.quick);
    // One frame before the swap: the grid is almost invisible, but the old data is still in place
    // and the callback has not run.
    Frames(c.swapFrame - 1);
    EXPECT_FALSE(grid.CanvasGroup().BlocksRaycasts());
    EXPECT_EQ(changed, 0);
    EXPECT_LT(grid.CanvasGroup().Alpha(), 0.1f);
    // Now one frame past the swap. The data and the callback change together, while the grid
    // cannot be seen.
    Frames(2);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(grid.CellsData().size(), 2u);
    // Stops one frame before the end: 17 + 2 + 28 = 47 of 48 frames, or 8 + 2 + 13 = 23 of 24. The
    // two frames after it step over the end, where touches return.
    Frames(c.endFrame - c.swapFrame - 2);
    EXPECT_FALSE(grid.CanvasGroup().BlocksRaycasts());
    Frames(2);
    EXPECT_TRUE(grid.CanvasGroup().BlocksRaycasts());
    EXPECT_EQ(grid.CanvasGroup().Alpha(), 1);
    Engine::DestroyImmediate(&grid.GetGameObject());
  }
}

TEST_F(GridTest, ASecondSwapOrASetDataKillsTheRunningOneAndTouchesReturn) {
  auto& grid = MakeGrid({400, 600});
  grid.SetData(Artworks({"fox_001"}), false);
  int first = 0, second = 0;
  grid.AnimateSetData(Artworks({"cat_001"}), [&] { ++first; }, false);
  // Six of the 18 frames of the fade out, so the first swap is killed before it could change the
  // data or call back.
  Frames(6);
  grid.AnimateSetData(Artworks({"dog_001", "rose_001"}), [&] { ++second; }, true);
  // No frame has run since the second call, so the new swap has not blocked touches yet.
  EXPECT_TRUE(grid.CanvasGroup().BlocksRaycasts());  // the killed swap gave the touches back
  Frames(30);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(grid.CellsData().size(), 2u);
  EXPECT_TRUE(grid.CanvasGroup().BlocksRaycasts());
  EXPECT_EQ(grid.CanvasGroup().Alpha(), 1);

  grid.AnimateSetData(Artworks({"cat_001"}), [&] { ++first; }, false);
  Frames(3);
  grid.SetData(Artworks({"fox_001", "cat_001", "dog_001"}), true);
  EXPECT_TRUE(grid.CanvasGroup().BlocksRaycasts());
  // Longer than the 48 frames of a full swap. Had the killed one survived, it would have left one
  // artwork instead of three and called back.
  Frames(60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(grid.CellsData().size(), 3u);
}

TEST_F(GridTest, TheScrollBarFollowsTheContentAndTheMenuClipsTheGrid) {
  auto& grid = MakeGrid({400, 800});
  // Puts the grid in the middle of the canvas: 800 tall, its top edge is at 400, the number from
  // which the menu's positions below are worked out.
  grid.RectFrame().SetAnchoredPosition({0, 0});
  std::vector<SparvoCollectionViewCellData> many;
  for (int i = 0; i < 20; ++i) many.push_back({SparvoDB::GetDrawing(i % 2 ? "fox_001" : "cat_001")});
  grid.SetData(many, false);
  grid.SetLayout();
  const float content = grid.Content().Size().y;  // ten lines of 180 and their spacings
  EXPECT_EQ(content, 10 * 180 + 9 * 8);
  const Engine::Vector4 noPadding = grid.rectMask->Padding();
  const Engine::Vector2 barPlace = grid.scrollBarRt->AnchoredPosition();

  // Without a menu: the bar's handle follows the content, the mask and the bar stay.
  grid.SetContentRectFramePosY(400);
  // The argument is left empty because the handler takes the position from the content, which was
  // moved to 400 just before.
  grid.OnScrollRect_OnScroll({});
  // With a content of 1872 the size is 800 / 1872, about 0.43, and the value 400 / 1072, about
  // 0.37.
  EXPECT_FLOAT_EQ(grid.scrollBar->Size(), 800 / content);
  EXPECT_FLOAT_EQ(grid.scrollBar->Value(), 400 / (content - 800));
  EXPECT_EQ(grid.rectMask->Padding(), noPadding);
  EXPECT_EQ(grid.scrollBarRt->AnchoredPosition(), barPlace);

  // A menu over the grid's top 100 units: the mask clips them and the bar starts under it.
  auto& menu = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("Menu", canvas));
  menu.SetSizeDelta({400, 100});
  menu.SetAnchoredPosition({0, 400 - 50});
  grid.SetLastStickyMenuTarget(menu);
  // The w of the padding is the top side. The menu covers 300 to 400, and the grid's top is at
  // 400, so 100 units are clipped there and none at the left.
  EXPECT_FLOAT_EQ(grid.rectMask->Padding().w, 100);
  EXPECT_FLOAT_EQ(grid.rectMask->Padding().x, 0);
  EXPECT_NEAR(grid.scrollBarRt->WorldRect().y + grid.scrollBarRt->WorldRect().height, menu.WorldRect().y, 0.01f);
  // The menu slides up by 40 (a scroll): both follow; it stays: nothing moves.
  menu.SetAnchoredPosition({0, 400 - 10});
  grid.OnScrollRect_OnScroll({});
  // The menu's lower edge is now at 390 - 50 = 340, which leaves 400 - 340 = 60 units covered.
  EXPECT_FLOAT_EQ(grid.rectMask->Padding().w, 60);
  // The padding is wiped by hand as a marker. The menu has not moved since, so the scroll handler
  // skips the update and the zero stays. UpdateScrollArea works it out again regardless.
  grid.rectMask->SetPadding({});
  grid.OnScrollRect_OnScroll({});
  EXPECT_EQ(grid.rectMask->Padding().w, 0);
  grid.UpdateScrollArea();  // forced
  EXPECT_FLOAT_EQ(grid.rectMask->Padding().w, 60);
}

TEST_F(GridTest, ScrollingToTheTopJumpsOrGlidesAndTheBarFollows) {
  auto& grid = MakeGrid({400, 600});
  std::vector<SparvoCollectionViewCellData> many(20, SparvoCollectionViewCellData{SparvoDB::GetDrawing("fox_001")});
  grid.SetData(many, false);
  grid.SetLayout();
  for (bool animated : {false, true}) {
    SCOPED_TRACE(animated);
    grid.ScrollRect()->SetContentAnchoredPosition({0, 500});
    // A leftover speed, as after a flick. It must be stopped, or the content would drift on from
    // where the scroll to the top put it.
    grid.ScrollRect()->SetVelocity({0, 300});
    grid.ScrollCollectionToTop(animated);
    EXPECT_EQ(grid.ScrollRect()->velocity(), (Engine::Vector2{0, 0}));
    // Only the glide gets frames to run. The jump must already be at the top when the call
    // returns.
    if (animated) {
      EXPECT_GT(grid.Content().AnchoredPosition().y, 0);
      Frames(40);
    }
    EXPECT_NEAR(grid.Content().AnchoredPosition().y, 0, 0.01f);
    // The test does not call the scroll handler here: the bar has to follow by itself.
    EXPECT_NEAR(grid.scrollBar->Value(), 0, 0.001f);
  }
}

TEST_F(GridTest, TheHandleNeverGetsShorterThanTenUnitsAndShortContentShowsNoBar) {
  auto& grid = MakeGrid({400, 600});
  // 400 artworks make 200 lines and a content of 37592 units. On a bar of at most 600 units the
  // handle would be under 600 x 600 / 37592 = 9.6 long, so the minimum applies.
  std::vector<SparvoCollectionViewCellData> many(400, SparvoCollectionViewCellData{SparvoDB::GetDrawing("fox_001")});
  grid.SetData(many, false);
  grid.SetLayout();
  grid.OnScrollRect_OnScroll({});
  // The bar takes its handle's size as a fraction of its own length, hence the division of the 10
  // units.
  EXPECT_FLOAT_EQ(grid.scrollBar->Size(), 10 / grid.scrollBarRt->Size().y);
  EXPECT_TRUE(grid.scrollBar->GetGameObject().ActiveSelf());

  // A single line of 180 fits into the 600 units, so the same grid goes from a long list to
  // nothing to scroll.
  grid.SetData(Artworks({"fox_001"}), false);
  grid.SetLayout();
  grid.OnScrollRect_OnScroll({});
  EXPECT_EQ(grid.scrollBar->Size(), 1);
  EXPECT_EQ(grid.scrollBar->Value(), 0);
  EXPECT_FALSE(grid.scrollBar->GetGameObject().ActiveSelf());  // nothing to scroll, no bar
}

}  // namespace
