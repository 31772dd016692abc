#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/ui/collection/collection_test_support.h"

namespace CollectionTesting {
namespace {

using Direction = UICollectionViewFlowLayout::ScrollDirection;
using Mode = UICollectionView::Mode;
using SnapType = UICollectionView::SnapInfo::Type;

class SnappingTest : public CollectionTest {
 protected:
  // Pages of a horizontal carousel, each one viewport wide.
  TestList& Carousel(int pages) {
    TestList& list = MakeList({320, 300});
    list.Layout().SetScrollDirection(Direction::Horizontal);
    list.Uniform(pages, {320, 300});
    list.SetSnapMode(Mode::Paging);
    list.SetLayout();
    Frame();
    return list;
  }
  TestList& Column(Mode mode) {
    TestList& list = MakeList({320, 300});
    list.Uniform(30, {320, 100});
    list.SetSnapMode(mode);
    list.SetLayout();
    Frame();
    return list;
  }
  // A drag ends with the content at `position` moving at `velocity`.
  static void Release(TestList& list, Vector2 position, Vector2 velocity = {}) {
    list.Content().SetAnchoredPosition(position);
    list.ScrollRect()->SetVelocity(velocity);
    Engine::UI::PointerEventData pointer;
    list.OnEndDrag(pointer);
  }
  // Frames until the snap ends (at most five seconds).
  void Settle(TestList& list) {
    for (int i = 0; i < 300 && list.CurrentSnapInfo(); ++i) Frame();
  }
};

TEST_F(SnappingTest, PagingAtRestSettlesOnTheNearestPageHalvesToEven) {
  struct Case {
    float pages;
    int page;
  };
  const Case cases[] = {{1 + 1 / 3.0f, 1}, {1.5f, 2}, {2.5f, 2}, {0.49f, 0}, {9, 4}};
  for (const Case& c : cases) {
    TestList& list = Carousel(5);
    Release(list, {-320 * c.pages, 0});
    ASSERT_TRUE(list.CurrentSnapInfo()) << c.pages;
    EXPECT_EQ(list.CurrentSnapInfo()->targetIndex, IndexPath(0, c.page)) << c.pages;
    Settle(list);
    EXPECT_EQ(list.Content().AnchoredPosition(), Vector2(-320.0f * c.page, 0)) << c.pages;
    EXPECT_EQ(list.snapped, (std::vector<IndexPath>{{0, c.page}})) << c.pages;
    Engine::DestroyImmediate(&list.GetGameObject());
  }
}

TEST_F(SnappingTest, AFlingLeadsAPageSnapByAtMostHalfAViewport) {
  TestList& list = Carousel(6);
  // 0.2 pages in, flung forward as hard as can be: 0.2 + 0.5 rounds to page 1, never further.
  Release(list, {-64, 0}, {-1e6f, 0});
  EXPECT_EQ(list.CurrentSnapInfo()->targetIndex, IndexPath(0, 1));
  EXPECT_EQ(list.CurrentSnapInfo()->SnapType, SnapType::Direct);
  // A gentle fling of 100 units per second (50 in scaled units) leads by 25 only.
  Release(list, {-100, 0}, {-100, 0});
  EXPECT_EQ(list.CurrentSnapInfo()->targetIndex, IndexPath(0, 0));
  Settle(list);
  EXPECT_EQ(list.Content().AnchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(list.snapped, (std::vector<IndexPath>{{0, 0}}));
}

TEST_F(SnappingTest, EachModeSnapsTheItemTheFlingCarriesToItsPlace) {
  struct Case {
    Mode mode;
    float at;
    float velocity;
    int item;
    float rest;
  };
  // Rows 100 tall in a 300 tall view. At rest the item nearest the place wins; a fling of v
  // carries the content (v/2)^2 / 400 further (scale factor 2).
  const Case cases[] = {
      {Mode::SnappingFront, 130, 0, 1, 100},  {Mode::SnappingCenter, 130, 0, 2, 100},
      {Mode::SnappingEnd, 130, 0, 3, 100},    {Mode::SnappingFront, 160, 0, 2, 200},
      {Mode::SnappingCenter, 160, 0, 3, 200}, {Mode::SnappingEnd, 160, 0, 4, 200},
      {Mode::SnappingCenter, 130, 400, 3, 200}, {Mode::SnappingCenter, 230, -400, 2, 100},
      {Mode::SnappingFront, -40, 0, 0, 0},    {Mode::SnappingEnd, 2800, 0, 29, 2700},
  };
  for (const Case& c : cases) {
    TestList& list = Column(c.mode);
    Release(list, {0, c.at}, {0, c.velocity});
    ASSERT_TRUE(list.CurrentSnapInfo());
    EXPECT_EQ(list.CurrentSnapInfo()->targetIndex, IndexPath(0, c.item)) << static_cast<int>(c.mode) << " " << c.at;
    Settle(list);
    EXPECT_EQ(list.Content().AnchoredPosition(), Vector2(0, c.rest)) << static_cast<int>(c.mode) << " " << c.at;
    EXPECT_EQ(list.snapped, (std::vector<IndexPath>{{0, c.item}}));
    Engine::DestroyImmediate(&list.GetGameObject());
  }
}

TEST_F(SnappingTest, SnapStatesAreDirectTowardsTheTargetAndBackOtherwise) {
  TestList& list = Column(Mode::SnappingCenter);
  // Flung forward past nothing: aims at item 3, 70 further on, in the fling's direction.
  Release(list, {0, 130}, {0, 400});
  const auto& direct = *list.CurrentSnapInfo();
  EXPECT_EQ(direct.SnapType, SnapType::Direct);
  EXPECT_FLOAT_EQ(direct.targetOffset, 200);
  EXPECT_FLOAT_EQ(direct.BrakingDistance, 14);
  EXPECT_FLOAT_EQ(direct.CruisingSpeed, 140);
  EXPECT_FLOAT_EQ(direct.BrakingSpeed, 14);
  EXPECT_EQ(direct.finalSpeedSign, 1);
  // From rest the snap is always Back: it accelerates towards the target at 3000 per second².
  Release(list, {0, 130});
  const auto& back = *list.CurrentSnapInfo();
  EXPECT_EQ(back.SnapType, SnapType::Back);
  EXPECT_EQ(back.Deceleration, 3000);
  EXPECT_EQ(back.previousSpeedSign, 1);
  EXPECT_EQ(back.finalSpeedSign, -1);
  // With the velocity exactly 0 at a step, the controller restarts at 5 in the final direction.
  const float dt = Engine::Time::FixedDeltaTime();
  EXPECT_FLOAT_EQ(list.ComputeSpeed(back, 0, -30), -(5 + 3000 * dt));
  // Moving away from the target, the speed is capped at 800 and braked.
  EXPECT_FLOAT_EQ(list.ComputeSpeed(back, 2000, -30), 800 - 3000 * dt);
  // Within the last unit, in the final direction: the content is put on the target.
  EXPECT_EQ(list.ComputeSpeed(back, -10, -1.1f), 0);
  EXPECT_EQ(list.Content().AnchoredPosition(), Vector2(0, 100));
  EXPECT_FALSE(list.CurrentSnapInfo());
  EXPECT_EQ(list.snapped, (std::vector<IndexPath>{{0, 2}}));
}

TEST_F(SnappingTest, APressStopsASnapWithoutReportingIt) {
  TestList& list = Column(Mode::SnappingCenter);
  Release(list, {0, 130});
  Frames(3);
  ASSERT_TRUE(list.CurrentSnapInfo());
  Engine::UI::PointerEventData press;
  list.OnPotentialDrag(press);
  list.ScrollRect()->OnInitializePotentialDrag(press);
  const float y = list.Content().AnchoredPosition().y;
  Frames(120);
  EXPECT_FALSE(list.CurrentSnapInfo());
  EXPECT_EQ(list.Content().AnchoredPosition().y, y);
  EXPECT_TRUE(list.snapped.empty());
}

TEST_F(SnappingTest, EmptyListsReportNoSnap) {
  for (Mode mode : {Mode::Paging, Mode::SnappingCenter, Mode::SnappingFront}) {
    TestList& list = MakeList({320, 300});
    list.SetSnapMode(mode);
    for (int sections : {0, 1}) {
      list.sections.assign(static_cast<size_t>(sections), {});
      list.SetLayout();
      Release(list, {0, 0}, {0, 300});
      EXPECT_FALSE(list.CurrentSnapInfo()) << static_cast<int>(mode);
      Frames(30);
      EXPECT_TRUE(list.snapped.empty()) << static_cast<int>(mode);
    }
    Engine::DestroyImmediate(&list.GetGameObject());
  }
}

TEST_F(SnappingTest, AListScrollingOnBothAxesSnapsAlongItsOwnAxis) {
  // A nested list keeps a scroll rect with both axes enabled.
  TestList& list = Carousel(5);
  list.ScrollRect()->SetVertical(true);
  Release(list, {-400, 0}, {-30, 200});
  const auto& snap = *list.CurrentSnapInfo();
  EXPECT_EQ(snap.targetIndex, IndexPath(0, 1));
  EXPECT_FLOAT_EQ(snap.targetOffset, -320);
  // Along x the content moves away from page 1 (to the left) while the target is to the right.
  EXPECT_EQ(snap.SnapType, SnapType::Back);
  EXPECT_EQ(snap.finalSpeedSign, 1);
  Settle(list);
  EXPECT_EQ(list.Content().AnchoredPosition().x, -320);
  EXPECT_EQ(list.snapped, (std::vector<IndexPath>{{0, 1}}));
}

TEST_F(SnappingTest, SwipingACarouselTurnsOnePageOrSpringsBack) {
  TestList& list = Carousel(4);
  // The carousel covers canvas x 40..360, y 150..450. A quick swipe of 100 units to the left.
  Press(Px(300, 300));
  for (int i = 1; i <= 5; ++i) Move(Px(300 - 20.0f * i, 300));
  Testing::UITest::Release(Px(200, 300));
  Settle(list);
  EXPECT_EQ(list.Content().AnchoredPosition(), Vector2(-320, 0));
  EXPECT_EQ(list.snapped, (std::vector<IndexPath>{{0, 1}}));
  // A slow drag of 60 units to the left springs back to the page it started on.
  Press(Px(300, 300));
  for (int i = 1; i <= 30; ++i) Move(Px(300 - 2.0f * i, 300));
  Testing::UITest::Release(Px(240, 300));
  Settle(list);
  EXPECT_EQ(list.Content().AnchoredPosition(), Vector2(-320, 0));
  EXPECT_EQ(list.snapped, (std::vector<IndexPath>{{0, 1}, {0, 1}}));
}

}  // namespace
}  // namespace CollectionTesting
