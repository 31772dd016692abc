#include "ui/collection/ui_collection_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/core/log.h"
#include "tests/ui/collection/collection_test_support.h"
#include "ui/collection/velmo_nested_scroll_rect.h"

namespace CollectionTesting {
namespace {

using Engine::Rect;
using Velmo::UI::FlowLayoutAttribute;
using Direction = UICollectionViewFlowLayout::ScrollDirection;
using Target = UICollectionView::TargetPosition;

std::vector<Rect> Rects(TestList& list) {
  std::vector<Rect> out;
  for (const FlowLayoutAttribute& a : list.Layout().LayoutAttributes()) out.push_back(a.Rect);
  return out;
}

TEST_F(CollectionTest, FlowLayoutWrapsLinesAndSpacesItems) {
  TestList& list = MakeList({320, 300});
  UICollectionViewFlowLayout& layout = list.Layout();
  layout.interitemSpacing = 10;
  layout.lineSpacing = 5;

  // 100-wide items in a 320-wide view: x 0, 110 and 220 (220 + 100 fits); the fourth wraps.
  // Sections do not break rows; a row is as tall as its tallest item.
  list.sections = {{{100, 40}, {100, 60}}, {{100, 50}, {100, 40}}};
  list.SetLayout();
  EXPECT_EQ(Rects(list), (std::vector<Rect>{{0, 0, 100, 40}, {110, 0, 100, 60}, {220, 0, 100, 50}, {0, 65, 100, 40}}));
  EXPECT_EQ(list.Layout().LayoutAttributes()[3].Position, Vector2(0, -65));
  EXPECT_EQ(layout.ContentSize(), Vector2(320, 105));
  EXPECT_EQ(list.Content().GetRect().Size(), Vector2(320, 105));

  // Padding shifts every item and narrows the rows; a first item wider than the row starts a
  // line of its own, one line spacing down; every too-wide item sits alone on its line.
  layout.padding = {10, 20, 7, 3};
  list.sections = {{{400, 30}, {100, 20}, {400, 10}, {50, 10}}};
  list.SetLayout();
  EXPECT_EQ(Rects(list), (std::vector<Rect>{{10, 12, 400, 30}, {10, 47, 100, 20}, {10, 72, 400, 10}, {10, 87, 50, 10}}));
  EXPECT_EQ(layout.ContentSize(), Vector2(320, 7 + 5 + 30 + 5 + 20 + 5 + 10 + 5 + 10 + 3));

  // Scrolling horizontally, items fill columns from the top and wrap to the right.
  layout.padding = {};
  layout.SetScrollDirection(Direction::Horizontal);
  EXPECT_TRUE(list.ScrollRect()->horizontal());
  EXPECT_FALSE(list.ScrollRect()->vertical());
  list.Uniform(5, {50, 100});
  list.SetLayout();
  EXPECT_EQ(Rects(list), (std::vector<Rect>{{0, 0, 50, 100}, {0, 110, 50, 100}, {55, 0, 50, 100}, {55, 110, 50, 100},
                                            {110, 0, 50, 100}}));
  EXPECT_EQ(layout.ContentSize(), Vector2(160, 300));
}

TEST_F(CollectionTest, AnEmptyListShowsNothingAndIsAsLongAsItsPaddings) {
  TestList& list = MakeList({320, 300});
  list.Layout().padding = {1, 2, 30, 40};
  list.sections = {{}, {}};
  list.SetLayout();
  EXPECT_EQ(list.Content().GetRect().Size(), Vector2(320, 70));
  EXPECT_TRUE(list.Cells().empty());
  EXPECT_TRUE(list.centred.empty());
}

TEST_F(CollectionTest, OnlyItemsThatMeetTheViewportGetCells) {
  TestList& list = MakeList({320, 300});
  list.Uniform(100, {320, 100});
  list.SetLayout();
  EXPECT_EQ(list.ShownItems(), (std::vector<int>{0, 1, 2}));
  // Item 0 ends exactly at the top edge: it is not shown; one unit lower it is.
  ScrollTo(list, {0, 100});
  EXPECT_EQ(list.ShownItems(), (std::vector<int>{1, 2, 3}));
  ScrollTo(list, {0, 99});
  EXPECT_EQ(list.ShownItems(), (std::vector<int>{0, 1, 2, 3}));
  // Cells sit at their items' positions.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(list.CellOf({0, i})->RectFrame().AnchoredPosition(), Vector2(0, -100.0f * i)) << i;
  EXPECT_EQ(list.Cells().size(), 4u);
}

TEST_F(CollectionTest, CellsAreReusedByTypeAndComeBackToTheirItem) {
  TestList& list = MakeList({320, 300});
  list.Uniform(40, {320, 100});
  list.isB = [](const IndexPath& p) { return p.Item % 4 == 3; };
  list.SetLayout();
  CellA* first = list.CellOf({0, 0});
  ASSERT_NE(first, nullptr);
  // Laid out when sized, and again by the list's layout cascade.
  EXPECT_EQ(first->layouts, 2);

  // Scrolled out and back before any other item needs a cell: the same cell again, not laid
  // out again (its size did not change).
  ScrollTo(list, {0, 150});
  EXPECT_EQ(list.VisibleCellAt({0, 0}), nullptr);  // released, though its cell still exists
  EXPECT_TRUE(first->GetGameObject().ActiveSelf());
  ScrollTo(list, {0, 0});
  EXPECT_EQ(list.CellOf({0, 0}), first);
  EXPECT_EQ(first->layouts, 2);

  // Down the list: every cell stays with its type, and no more cells are made than the view
  // ever showed at once of each type.
  for (float y = 0; y <= 3700; y += 37) {
    ScrollTo(list, {0, y});
    for (int item : list.ShownItems()) {
      CellA* cell = list.CellOf({0, item});
      ASSERT_NE(cell, nullptr) << item;
      EXPECT_EQ(cell->bound, IndexPath(0, item));
      EXPECT_EQ(dynamic_cast<CellB*>(cell) != nullptr, item % 4 == 3) << item;
    }
  }
  int a = 0, b = 0;
  for (CellA* cell : list.Cells()) (dynamic_cast<CellB*>(cell) ? b : a)++;
  EXPECT_LE(a, 4);
  EXPECT_LE(b, 2);
}

TEST_F(CollectionTest, ATenThousandItemListMakesCellsOnlyForWhatItShows) {
  TestList& list = MakeList({320, 300});
  list.Layout().interitemSpacing = 10;
  list.Uniform(10000, {100, 100});
  list.SetLayout();
  EXPECT_EQ(list.Cells().size(), 9u);  // three rows of three
  // Rows 1500 to 1502 meet the view at y 150000 .. 150300.
  ScrollTo(list, {0, 150000});
  std::vector<int> expected;
  for (int i = 4500; i < 4509; ++i) expected.push_back(i);
  EXPECT_EQ(list.ShownItems(), expected);
  EXPECT_EQ(list.Cells().size(), 9u);
}

TEST_F(CollectionTest, ANewCellIsLaidOutEvenWhenItsTemplateHasTheItemsSize) {
  // The cell template is 10 x 10, like the items.
  TestList& list = MakeList({10, 30});
  list.Uniform(10, {10, 10});
  list.SetLayout();
  ScrollTo(list, {0, 5});  // item 3 comes in while 0 to 2 still show: a new cell
  ASSERT_EQ(list.Cells().size(), 4u);
  CellA* fourth = list.CellOf({0, 3});
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->layouts, 1);
  EXPECT_EQ(fourth->RectFrame().GetRect().Size(), Vector2(10, 10));
}

TEST_F(CollectionTest, UpdatesFollowALayoutPreparedOutsideTheLayoutPass) {
  TestList& list = MakeList({320, 300});
  list.Uniform(3, {320, 100});
  list.SetLayout();
  CellA* third = list.CellOf({0, 2});
  ASSERT_NE(third, nullptr);

  // Grown: the items below the first three get cells as they come in.
  list.Uniform(20000, {320, 100});
  list.Layout().PrepareLayout();
  ScrollTo(list, {0, 1000050});
  EXPECT_EQ(list.ShownItems(), (std::vector<int>{10000, 10001, 10002, 10003}));
  for (int item : list.ShownItems()) EXPECT_EQ(list.CellOf({0, item})->bound, IndexPath(0, item));

  // Shrunk to two items: the item that left is shown no more, and its cell serves again.
  ScrollTo(list, {0, 0});
  list.Uniform(2, {320, 100});
  list.Layout().PrepareLayout();
  list.UpdateCells();
  EXPECT_EQ(list.ShownItems(), (std::vector<int>{0, 1}));
  list.Uniform(2, {320, 100});
  list.sections.push_back({{320, 100}});  // the third row is now item (1, 0)
  list.Layout().PrepareLayout();
  list.UpdateCells();
  EXPECT_EQ(list.ShownItems(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list.Cells().size(), 4u);
}

TEST_F(CollectionTest, ReloadDeactivatesCellsThatAreNotTakenAgain) {
  TestList& list = MakeList({320, 300});
  list.Uniform(10, {320, 100});
  list.SetLayout();
  const std::vector<CellA*> cells = list.Cells();
  ASSERT_EQ(cells.size(), 3u);
  list.Uniform(2, {320, 120});
  list.Reload();
  int active = 0;
  for (CellA* cell : cells) active += cell->GetGameObject().ActiveSelf();
  EXPECT_EQ(active, 2);
  EXPECT_EQ(list.CellOf({0, 1})->RectFrame().AnchoredPosition(), Vector2(0, -120));
  EXPECT_EQ(list.CellOf({0, 1})->RectFrame().GetRect().Size(), Vector2(320, 120));
  EXPECT_EQ(list.Cells().size(), 3u);
}

TEST_F(CollectionTest, TheItemNearestTheCentreIsReportedWhenItChanges) {
  TestList& list = MakeList({320, 300});
  list.Uniform(20, {320, 100});
  list.SetLayout();
  EXPECT_EQ(list.centred, (std::vector<IndexPath>{{0, 1}}));  // centre y 150: item 1 (100..200)
  ScrollTo(list, {0, 10});
  EXPECT_EQ(list.centred.size(), 1u);
  ScrollTo(list, {0, 60});  // centre 210: item 2's centre (250) is 40 away, item 1's (150) 60
  EXPECT_EQ(list.centred.back(), IndexPath(0, 2));
  ScrollTo(list, {0, 50});  // centre 200: a tie between items 1 and 2 goes to the earlier
  EXPECT_EQ(list.centred.back(), IndexPath(0, 1));
}

// The line search of the layout against a walk over every item, on random flows.
TEST_F(CollectionTest, TheLineSearchFindsWhatAWalkOverEveryItemFinds) {
  TestList& list = MakeList({320, 300});
  std::mt19937 random(7);
  std::uniform_real_distribution<float> width(10, 200), height(5, 150), spacing(-4, 30);
  for (int round = 0; round < 20; ++round) {
    list.sections.assign(3, {});
    for (auto& section : list.sections)
      for (int i = 0; i < 60; ++i) section.push_back({width(random), height(random)});
    list.Layout().lineSpacing = spacing(random);
    list.Layout().interitemSpacing = spacing(random);
    list.SetLayout();
    const auto& attributes = list.Layout().LayoutAttributes();
    for (float y = -200; y < list.Layout().ContentSize().y + 200; y += 53) {
      const Rect view{0, y, 320, 300};
      float best = std::numeric_limits<float>::infinity();
      int expected = -1;
      std::vector<int> meeting;
      for (size_t i = 0; i < attributes.size(); ++i) {
        const Rect& r = attributes[i].Rect;
        const float d = std::fabs(r.y + r.height / 2 - (view.y + view.height / 2));
        if (d < best) best = d, expected = static_cast<int>(i);
        if (r.y + r.height > view.y && r.y < view.y + view.height) meeting.push_back(static_cast<int>(i));
      }
      EXPECT_EQ(list.Layout().LayoutAttributeMostCenteredInRect(view)->IndexPath, attributes[expected].IndexPath);
      std::vector<int> candidates;
      list.Layout().ForEachCandidate(view.y, view.y + view.height, [&](int i) {
        const Rect& r = attributes[static_cast<size_t>(i)].Rect;
        if (r.y + r.height > view.y && r.y < view.y + view.height) candidates.push_back(i);
      });
      EXPECT_EQ(candidates, meeting) << "round " << round << " y " << y;
    }
  }
}

TEST_F(CollectionTest, TapsSelectTheShownItemUnderTheFingerButDragsDoNot) {
  TestList& list = MakeList({320, 300});
  list.Layout().interitemSpacing = 10;
  list.Uniform(30, {100, 100});
  list.SetLayout();
  Frame();
  // The list covers canvas x 40..360, y 150..450; item 4 is the middle of the second row.
  Tap(Px(40 + 160, 450 - 150));
  EXPECT_EQ(list.selected, (std::vector<IndexPath>{{0, 4}}));
  ScrollTo(list, {0, 100});
  Tap(Px(40 + 50, 450 - 50));  // layout y 150: the first item of the second row
  EXPECT_EQ(list.selected.back(), IndexPath(0, 3));
  // A gap between items selects nothing; a drag selects nothing.
  Tap(Px(40 + 105, 450 - 50));
  EXPECT_EQ(list.selected.size(), 2u);
  Press(Px(200, 300));
  Move(Px(200, 340));
  EXPECT_TRUE(list.IsDragged());
  Release(Px(200, 340));
  EXPECT_FALSE(list.IsDragged());
  EXPECT_EQ(list.selected.size(), 2u);
  IndexPath hit;
  EXPECT_FALSE(list.GetIndexPathAt(Px(5, 5), nullptr, hit));
  EXPECT_EQ(hit, IndexPath::Zero);
}

TEST_F(CollectionTest, OffsetsForItemsAtTheFrontCentreAndEnd) {
  TestList& list = MakeList({320, 300});
  list.Layout().padding = {0, 0, 20, 10};
  list.Uniform(20, {320, 100});  // content 20 + 2000 + 10 = 2030 tall; at most 1730 of scroll
  list.SetLayout();
  struct Case {
    int item;
    Target target;
    float expected;
  };
  // Inner length I = 300 - 20 - 10 = 270; item i starts at 20 + 100 i.
  const Case cases[] = {
      {5, Target::Front, 500},         {5, Target::Center, 500 + 50 - 135}, {5, Target::End, 500 + 100 - 270},
      {0, Target::Center, 0},          {0, Target::End, 0},                  {19, Target::Front, 1730},
      {19, Target::End, 1900 + 100 - 270}, {19, Target::Center, 1730},
  };
  for (const Case& c : cases)
    EXPECT_EQ(list.GetCollectionOffsetFor({0, c.item}, c.target), Engine::Vector3(0, c.expected, 0))
        << c.item << " " << static_cast<int>(c.target);
  EXPECT_EQ(list.GetCollectionOffsetFor({3, 3}, Target::End), Engine::Vector3());

  list.InstantAnimateTo({0, 5}, Target::Center);
  EXPECT_EQ(list.Content().AnchoredPosition(), Vector2(0, 415));
  EXPECT_TRUE(list.IsShown({0, 5}));
  EXPECT_FALSE(list.IsShown({0, 0}));

  // Scrolling horizontally the offset is negative x.
  list.Layout().SetScrollDirection(Direction::Horizontal);
  list.Layout().padding = {};
  list.Uniform(20, {100, 300});
  list.SetLayout();
  EXPECT_EQ(list.GetCollectionOffsetFor({0, 5}, Target::End), Engine::Vector3(-(600 - 320), 0, 0));
}

TEST_F(CollectionTest, AnimatedScrollsTweenTheContentAndCallBack) {
  TestList& list = MakeList({320, 300});
  list.Uniform(20, {320, 100});
  list.SetLayout();
  int done = 0;
  list.ScrollRect()->SetVelocity({0, 300});
  list.AnimateTo({0, 10}, Target::Front, 0.5f, [&] { ++done; });
  EXPECT_EQ(list.ScrollRect()->velocity(), Vector2());
  Frames(15);
  const float midway = list.Content().AnchoredPosition().y;
  EXPECT_GT(midway, 500);  // eased out: well past half way at half time
  EXPECT_LT(midway, 1000);
  EXPECT_TRUE(list.IsShown({0, static_cast<int>(midway / 100) + 1}));
  EXPECT_EQ(done, 0);
  Frames(20);
  EXPECT_EQ(list.Content().AnchoredPosition(), Vector2(0, 1000));
  EXPECT_EQ(done, 1);

  // A drag start stops a running scroll where it stands.
  list.AnimateTo({0, 0}, Target::Front, 1, [&] { ++done; });
  Frames(10);
  Engine::UI::PointerEventData press;
  list.OnBeginDrag(press);
  const float stopped = list.Content().AnchoredPosition().y;
  Frames(60);
  EXPECT_EQ(list.Content().AnchoredPosition().y, stopped);
  EXPECT_EQ(done, 1);

  // No duration: a warning, a jump and the callback.
  list.OnEndDrag(press);
  EXPECT_FALSE(list.AnimateTo({0, 3}, Target::Front, 0, [&] { ++done; }).IsActive());
  EXPECT_EQ(list.Content().AnchoredPosition(), Vector2(0, 300));
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                           "Collection should not be set using 'AnimateTo' with no duration. Consider using "
                           "InstantAnimateTo to scroll instantly to the targeted IndexPath"));
}

TEST_F(CollectionTest, MisuseFailsWithTheLookupErrors) {
  TestList& list = MakeList({320, 300});
  list.Uniform(3, {320, 100});
  list.SetLayout();
  EXPECT_THROW(list.ReloadAt({0, 9}), Velmo::UI::InvalidOperationError);
  EXPECT_THROW(list.DequeueCell<CellA>({0, 9}), Velmo::UI::KeyNotFoundError);
  struct Unregistered : UICollectionViewCell {};
  EXPECT_THROW(list.DequeueCell<Unregistered>({0, 0}), Velmo::UI::KeyNotFoundError);
  const int before = list.cellRequests;
  list.ReloadAt({0, 1});
  EXPECT_EQ(list.cellRequests, before + 1);
}

// A list of rows whose cells each hold a horizontal list.
class RowCell : public UICollectionViewCell {};

TEST_F(CollectionTest, ListsInsideCellsScrollOnNestedScrollRectsOfTheOuterList) {
  Engine::Templates::Register("RowCell", [](Engine::GameObject& root) {
    auto& rect = Engine::UI::RequireRectTransform(root);
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    root.AddComponent<RowCell>();
    Engine::GameObject& inner = Engine::UI::CreateUIObject("inner", &rect);
    Engine::UI::RequireRectTransform(inner).SetSizeDelta({320, 100});
    inner.AddComponent<Velmo::UI::VelmoScrollRect>();
    inner.AddComponent<TestList>();
  });
  struct Rows : TestList {
    Velmo::UI::UICollectionViewCell& CellForItemAt(UICollectionView&, const IndexPath& p) override {
      return DequeueCell<RowCell>(p);
    }
    void Init() override {
      TestList::Init();
      RegisterCellType<RowCell>();
    }
  };
  Rows& rows = MakeList<Rows>(canvas.GetTransform(), {320, 300});
  rows.Uniform(5, {320, 100});
  rows.SetLayout();
  auto* row = dynamic_cast<RowCell*>(rows.VisibleCellAt({0, 0}));
  ASSERT_NE(row, nullptr);
  auto* inner = row->GetGameObject().GetComponentInChildren<TestList>();
  ASSERT_NE(inner, nullptr);
  auto* nested = dynamic_cast<Velmo::UI::VelmoNestedScrollRect*>(inner->ScrollRect());
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->ParentScroll(), rows.ScrollRect());
  EXPECT_EQ(nested->content(), &inner->Content());
  EXPECT_EQ(inner->GetGameObject().GetComponents<Velmo::UI::VelmoScrollRect>().size(), 2u);  // one goes at frame end
  Frame();
  EXPECT_EQ(inner->GetGameObject().GetComponents<Velmo::UI::VelmoScrollRect>().size(), 1u);
  Engine::Templates::Unregister("RowCell");
}

}  // namespace
}  // namespace CollectionTesting
