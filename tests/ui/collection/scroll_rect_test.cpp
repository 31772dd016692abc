#include "ui/collection/velmo_scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/ui/ui_test.h"
#include "ui/collection/velmo_nested_scroll_rect.h"

namespace {

using Engine::Vector2;
using Engine::UI::PointerEventData;
using Velmo::UI::RectFrame;
using Velmo::UI::VelmoNestedScrollRect;
using Velmo::UI::VelmoScrollRect;

class ScrollRectTest : public Testing::UITest {
 protected:
  // A view of the given size at the canvas centre with a content of the given size, pinned by
  // its top-left corner to the view's top-left corner.
  template <class T = VelmoScrollRect>
  T& MakeScroll(Engine::Transform& parent, const char* name, Vector2 viewSize, Vector2 contentSize) {
    RectFrame& view = MakeRect(parent, name, viewSize);
    view.GetGameObject().AddComponent<Engine::UI::Image>();
    RectFrame& content = MakeRect(view, std::string(name) + ".content", contentSize);
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({0, 1});
    content.SetPivot({0, 1});
    content.SetAnchoredPosition({0, 0});
    T& scroll = view.GetGameObject().AddComponent<T>();
    scroll.SetContent(&content);
    return scroll;
  }
  VelmoScrollRect& Vertical(Vector2 viewSize, Vector2 contentSize) {
    VelmoScrollRect& scroll = MakeScroll(canvas.GetTransform(), "list", viewSize, contentSize);
    scroll.SetHorizontal(false);
    Frame();
    return scroll;
  }
  // Pointer data at a canvas point (the canvas's centre is (100, 200)).
  static PointerEventData Pointer(Vector2 canvasPoint, Vector2 deltaUnits = {}, int id = 0) {
    PointerEventData data;
    data.pointerId = id;
    data.position = Px(canvasPoint.x, canvasPoint.y);
    data.delta = deltaUnits * 2;
    return data;
  }
  static float Y(const VelmoScrollRect& scroll) { return scroll.content()->AnchoredPosition().y; }

  Engine::UI::Canvas& canvas = RootCanvas();
};

TEST_F(ScrollRectTest, DragStartsAreFilteredByDirectionUnlessSingleDirectional) {
  VelmoScrollRect& scroll = MakeScroll(canvas.GetTransform(), "list", {100, 100}, {1000, 100});
  scroll.SetVertical(false);
  Frame();
  struct Case {
    VelmoScrollRect::ScrollBehavior behavior;
    Vector2 delta;
    bool drags;
  };
  const Case cases[] = {
      {VelmoScrollRect::ScrollBehavior::MultiDirectional, {3, 3}, false},
      {VelmoScrollRect::ScrollBehavior::MultiDirectional, {2, 5}, false},
      {VelmoScrollRect::ScrollBehavior::MultiDirectional, {5, 2}, true},
      {VelmoScrollRect::ScrollBehavior::SingleDirectional, {3, 3}, true},
      {VelmoScrollRect::ScrollBehavior::SingleDirectional, {2, 5}, true},
      {VelmoScrollRect::ScrollBehavior::SingleDirectional, {5, 2}, true},
  };
  for (const Case& c : cases) {
    scroll.SetScrollBehavior(c.behavior);
    PointerEventData data = Pointer({100, 200}, c.delta);
    scroll.OnBeginDrag(data);
    EXPECT_EQ(scroll.IsDragging(), c.drags) << c.delta.x << "," << c.delta.y;
    scroll.OnEndDrag(data);
  }
  // Only the first touch and the primary button drag.
  PointerEventData second = Pointer({100, 200}, {5, 0}, 1);
  scroll.OnBeginDrag(second);
  EXPECT_FALSE(scroll.IsDragging());
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "MultiTouch block this interaction for pointer id 1"));
  PointerEventData right = Pointer({100, 200}, {5, 0});
  right.button = Engine::UI::PointerButton::Right;
  scroll.OnBeginDrag(right);
  EXPECT_FALSE(scroll.IsDragging());
}

TEST_F(ScrollRectTest, DragsFollowTheFingerScaledAndRubberBandPastTheEnds) {
  VelmoScrollRect& scroll = Vertical({100, 1000}, {100, 3000});
  PointerEventData data = Pointer({100, 200}, {0, 5});
  scroll.OnBeginDrag(data);
  ASSERT_TRUE(scroll.IsDragging());
  // Up by 40: the content follows.
  data.position = Px(100, 240);
  scroll.OnDrag(data);
  EXPECT_FLOAT_EQ(Y(scroll), 40);
  // Down by 100 past the start: (1 - 1 / (100 * 0.55 / 1000 + 1)) * 1000 = 52.13 past it.
  data.position = Px(100, 100);
  scroll.OnDrag(data);
  EXPECT_NEAR(Y(scroll), -52.13f, 0.005f);
  scroll.OnEndDrag(data);
  EXPECT_FALSE(scroll.IsDragging());

  // With a factor of 2 the content moves twice as far as the finger.
  scroll.content()->SetAnchoredPosition({0, 500});
  scroll.SetScrollFactor(2);
  data.position = Px(100, 200);
  scroll.OnBeginDrag(data);
  data.position = Px(100, 230);
  scroll.OnDrag(data);
  EXPECT_FLOAT_EQ(Y(scroll), 560);
  // Clamped: no rubber band, the content stops at the end.
  scroll.SetMovementType(VelmoScrollRect::MovementType::Clamped);
  data.position = Px(100, -200);
  scroll.OnDrag(data);
  EXPECT_FLOAT_EQ(Y(scroll), 0);
}

TEST_F(ScrollRectTest, InertiaDecaysByTheDecelerationRatePerSecondAndStopsBelowOne) {
  VelmoScrollRect& scroll = Vertical({100, 100}, {100, 100000});
  scroll.content()->SetAnchoredPosition({0, 1000});
  scroll.SetVelocity({0, 1000});
  Frames(60);
  // Each frame keeps 0.135^(1/60) of the speed and moves by the speed kept.
  const double r = std::pow(0.135, 1.0 / 60);
  const double travelled = 1000.0 / 60 * r * (1 - std::pow(r, 60)) / (1 - r);
  EXPECT_NEAR(scroll.velocity().y, 135, 0.01);
  EXPECT_NEAR(Y(scroll), 1000 + travelled, 0.05);
  // Below 1 unit per second the velocity becomes exactly 0 and the content rests.
  Frames(300);
  EXPECT_EQ(scroll.velocity().y, 0);
  const float rest = Y(scroll);
  Frames(5);
  EXPECT_EQ(Y(scroll), rest);
  // Without inertia the velocity is dropped at once.
  scroll.SetInertia(false);
  scroll.SetVelocity({0, 1000});
  Frame();
  EXPECT_EQ(scroll.velocity().y, 0);
  EXPECT_EQ(Y(scroll), rest);
}

TEST_F(ScrollRectTest, ReleasedPastTheEndTheSpringSettlesCriticallyDamped) {
  VelmoScrollRect& scroll = Vertical({100, 100}, {100, 1000});
  scroll.content()->SetAnchoredPosition({0, -100});
  // x(t) = -100 (1 + w t) e^(-w t) with w = 2 / elasticity = 20.
  const struct {
    int frames;
    double expected;
  } times[] = {{6, -100 * 3 * std::exp(-2.0)}, {12, -100 * 5 * std::exp(-4.0)}, {30, -100 * 11 * std::exp(-10.0)}};
  int done = 0;
  for (const auto& t : times) {
    Frames(t.frames - done);
    done = t.frames;
    EXPECT_NEAR(Y(scroll), t.expected, 0.5) << "after " << t.frames << " frames";
  }
  Frames(60);
  EXPECT_NEAR(Y(scroll), 0, 0.01);
}

TEST_F(ScrollRectTest, DuringADragTheReleaseVelocityFollowsTheMeasuredOne) {
  VelmoScrollRect& scroll = Vertical({100, 100}, {100, 10000});
  PointerEventData data = Pointer({100, 200}, {0, 5});
  scroll.OnBeginDrag(data);
  // 10 units a frame at 60 frames per second: 600 units per second, followed by 40/60 a frame.
  const float expected[] = {400, 400 + 200 * 2 / 3.0f, 0};
  for (int frame = 0; frame < 2; ++frame) {
    data.position = Px(100, 200 + 10 * (frame + 1));
    scroll.OnDrag(data);
    Frame();
    EXPECT_NEAR(scroll.velocity().y, expected[frame], 0.01) << frame;
  }
  // A frame without movement measures 0.
  Frame();
  EXPECT_NEAR(scroll.velocity().y, (400 + 200 * 2 / 3.0f) / 3, 0.01);
  scroll.OnEndDrag(data);
  // A press stops the content.
  scroll.OnInitializePotentialDrag(data);
  EXPECT_EQ(scroll.velocity(), Vector2());
}

TEST_F(ScrollRectTest, NormalizedPositionOfShortAndLongContents) {
  VelmoScrollRect& scroll = Vertical({100, 100}, {100, 50});
  // A content smaller than the view counts as view-sized from its pivot (the top): 0 or 1 only.
  EXPECT_EQ(scroll.verticalNormalizedPosition(), 0);
  scroll.content()->SetAnchoredPosition({0, -10});
  EXPECT_EQ(scroll.verticalNormalizedPosition(), 1);
  scroll.content()->SetAnchoredPosition({0, 30});
  EXPECT_EQ(scroll.verticalNormalizedPosition(), 0);

  scroll.content()->SetSizeDelta({100, 1100});
  scroll.content()->SetAnchoredPosition({0, 0});
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);  // at the top
  scroll.content()->SetAnchoredPosition({0, 250});
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.75f);
  scroll.SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(Y(scroll), 1000);

  // A change of 0.01 units or less leaves the content and the velocity alone.
  scroll.SetVelocity({0, 500});
  scroll.SetNormalizedPosition(0.000009f, 1);
  EXPECT_FLOAT_EQ(Y(scroll), 1000);
  EXPECT_EQ(scroll.velocity().y, 500);
  scroll.SetNormalizedPosition(0.5f, 1);
  EXPECT_FLOAT_EQ(Y(scroll), 500);
  EXPECT_EQ(scroll.velocity().y, 0);
}

TEST_F(ScrollRectTest, ValueChangesAreReportedOnlyWhenThePositionOrBoundsChange) {
  VelmoScrollRect& scroll = Vertical({100, 100}, {100, 1100});
  std::vector<Vector2> reports;
  scroll.onValueChanged().Subscribe([&](Vector2 p) { reports.push_back(p); });
  Frames(3);
  EXPECT_TRUE(reports.empty());
  scroll.content()->SetAnchoredPosition({0, 500});
  Frames(3);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FLOAT_EQ(reports[0].y, 0.5f);
  scroll.content()->SetSizeDelta({100, 2100});
  Frame();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_FLOAT_EQ(reports[1].y, 0.75f);
}

TEST_F(ScrollRectTest, ScrollWheelStepsGoAlongTheOnlyAxis) {
  VelmoScrollRect& scroll = Vertical({100, 100}, {100, 1100});
  PointerEventData wheel = Pointer({100, 200});
  wheel.scrollDelta = {0, -30};  // wheel down: the content moves up
  scroll.OnScroll(wheel);
  EXPECT_FLOAT_EQ(Y(scroll), 30);
  wheel.scrollDelta = {20, 5};  // a sideways step on a vertical list scrolls it
  scroll.OnScroll(wheel);
  EXPECT_FLOAT_EQ(Y(scroll), 50);
  scroll.SetMovementType(VelmoScrollRect::MovementType::Clamped);
  wheel.scrollDelta = {0, -5000};
  scroll.OnScroll(wheel);
  EXPECT_FLOAT_EQ(Y(scroll), 1000);
}

TEST_F(ScrollRectTest, ScrollbarsShowTheVisibleShareAndMoveTheContent) {
  VelmoScrollRect& scroll = Vertical({100, 100}, {100, 400});
  auto& bar = MakeRect(canvas.GetTransform(), "bar", {10, 100}).GetGameObject().AddComponent<Engine::UI::Scrollbar>();
  bar.SetDirection(Engine::UI::Scrollbar::Direction::BottomToTop);
  scroll.SetVerticalScrollbar(&bar);
  scroll.SetVerticalScrollbarVisibility(VelmoScrollRect::ScrollbarVisibility::AutoHide);
  Frame();
  EXPECT_FLOAT_EQ(bar.Size(), 0.25f);
  EXPECT_FLOAT_EQ(bar.Value(), 1);
  scroll.content()->SetAnchoredPosition({0, 150});
  Frame();
  EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
  bar.SetValue(0);
  EXPECT_FLOAT_EQ(Y(scroll), 300);
  // Hidden when nothing needs scrolling.
  scroll.content()->SetSizeDelta({100, 80});
  Frames(2);  // the visibility follows the bounds of the frame before
  EXPECT_FALSE(bar.GetGameObject().ActiveSelf());
  // A replaced scrollbar no longer moves the content.
  scroll.SetVerticalScrollbar(nullptr);
  const float y = Y(scroll);
  bar.SetValue(0.5f);
  ASSERT_FLOAT_EQ(bar.Value(), 0.5f);
  EXPECT_EQ(Y(scroll), y);
}

// A horizontal list inside a cell of a vertical one, driven by real touches.
class NestedScrollTest : public ScrollRectTest {
 protected:
  NestedScrollTest() {
    outer.SetHorizontal(false);
    RectFrame& cell = MakeRect(*outer.content(), "cell", {100, 50});
    cell.SetAnchorMin({0, 1});
    cell.SetAnchorMax({0, 1});
    cell.SetPivot({0, 1});
    cell.SetAnchoredPosition({0, -100});  // covers canvas y 150 .. 200 while the outer list rests
    inner = &MakeScroll<VelmoNestedScrollRect>(cell, "inner", {100, 50}, {1000, 50});
    inner->GetRectTransform().SetAnchoredPosition({0, 0});
    inner->SetVertical(false);
    inner->SetParentScroll(&outer);
    Frame();
  }
  void Swipe(Vector2 from, Vector2 by) {
    Press(Px(from.x, from.y));
    for (int i = 1; i <= 4; ++i) Move(Px(from.x + by.x * i / 4, from.y + by.y * i / 4));
  }
  VelmoScrollRect& outer = MakeScroll(canvas.GetTransform(), "outer", {100, 200}, {100, 2000});
  VelmoNestedScrollRect* inner = nullptr;
};

TEST_F(NestedScrollTest, AVerticalSwipeOverTheInnerListScrollsTheOuterOne) {
  Swipe({100, 175}, {0, 40});
  EXPECT_TRUE(outer.IsDragging());
  EXPECT_FALSE(inner->IsDragging());
  EXPECT_GT(Y(outer), 20);
  EXPECT_EQ(inner->content()->AnchoredPosition().x, 0);
  Release(Px(100, 215));
  EXPECT_FALSE(outer.IsDragging());
}

TEST_F(NestedScrollTest, AHorizontalSwipeScrollsTheInnerListAndNeverReachesTheOuter) {
  std::vector<Vector2> outerReports;
  outer.onValueChanged().Subscribe([&](Vector2 p) { outerReports.push_back(p); });
  Swipe({100, 175}, {-40, 6});
  EXPECT_TRUE(inner->IsDragging());
  EXPECT_FALSE(outer.IsDragging());
  EXPECT_LT(inner->content()->AnchoredPosition().x, -20);
  EXPECT_EQ(Y(outer), 0);
  Release(Px(60, 181));
  EXPECT_FALSE(inner->IsDragging());
  EXPECT_TRUE(outerReports.empty());
}

TEST_F(NestedScrollTest, ASlaveHandsEveryDragToItsParent) {
  auto& slave = MakeScroll<Velmo::UI::SlaveVelmoNestedScrollRect>(*outer.content(), "slave", {100, 50}, {1000, 50});
  slave.GetRectTransform().SetAnchorMin({0, 1});
  slave.GetRectTransform().SetAnchorMax({0, 1});
  slave.GetRectTransform().SetPivot({0, 1});
  slave.GetRectTransform().SetAnchoredPosition({0, -150});  // canvas y 100 .. 150
  slave.SetParentScroll(&outer);
  Frame();
  Swipe({100, 125}, {-40, 0});  // the outer list is vertical: its filter refuses the drag
  EXPECT_FALSE(slave.IsDragging());
  EXPECT_FALSE(outer.IsDragging());
  EXPECT_EQ(slave.content()->AnchoredPosition().x, 0);
  Release(Px(60, 125));
  Swipe({100, 125}, {0, 40});
  EXPECT_TRUE(outer.IsDragging());
  Release(Px(100, 165));
}

}  // namespace
