#include "ui/wheel/looping_snap_wheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/engine/ui/ui_test.h"

namespace {

using Engine::Vector2;
using Velmo::UI::LoopingSnapWheel;
using Velmo::UI::RectFrame;

// Counts what a picker's wheel would hook into.
class CountingWheel : public LoopingSnapWheel {
 public:
  void OnDrag(Engine::UI::PointerEventData& eventData) override {
    ++drags;
    LoopingSnapWheel::OnDrag(eventData);
  }
  int drags = 0;
  int arrangements = 0;

 protected:
  void OnItemsArranged() override { ++arrangements; }
};

class LoopingSnapWheelTest : public Testing::UITest {
 protected:
  static constexpr float kPitch = 30;  // item width 20 + margin 10
  static constexpr int kItems = 7;

  // A wheel 120 units wide at the canvas centre (canvas point (100, 200)) with seven items.
  CountingWheel& MakeWheel() {
    Engine::UI::Image& backdrop = ImageAt(canvas.GetTransform(), "wheel", {120, 40});
    CountingWheel& wheel = backdrop.GetGameObject().AddComponent<CountingWheel>();
    wheel.SetItemMargin(10);
    for (int i = 0; i < kItems; ++i) wheel.AddItem(MakeRect(canvas.GetTransform(), "item" + std::to_string(i), {20, 30}));
    wheel.LoopItems();
    Frame();
    return wheel;
  }
  static float X(const LoopingSnapWheel& wheel) { return wheel.content()->AnchoredPosition().x; }
  static void Fling(LoopingSnapWheel& wheel, float contentX, float velocity) {
    wheel.SetContentAnchoredPosition({contentX, 0});
    wheel.SetVelocity({velocity, 0});
    Engine::UI::PointerEventData pointer;
    wheel.OnEndDrag(pointer);
  }
  void Settle(LoopingSnapWheel& wheel) {
    for (int i = 0; i < 300 && wheel.IsSnapping(); ++i) Frame();
  }
  // The items' distances from the centre, signed and in order.
  static std::vector<float> Offsets(const LoopingSnapWheel& wheel) {
    std::vector<float> out;
    for (int i = 0; i < wheel.ItemCount(); ++i) out.push_back(wheel.ItemAt(i)->AnchoredPosition().x + X(wheel));
    std::sort(out.begin(), out.end());
    return out;
  }

  Engine::UI::Canvas& canvas = RootCanvas();
};

TEST_F(LoopingSnapWheelTest, ItemsLoopBothWaysAroundTheCentre) {
  CountingWheel& wheel = MakeWheel();
  struct Case {
    float contentX;
    int closest;
  };
  // Moving right brings the last items in from the left; a whole loop and more wraps forward.
  const Case cases[] = {{0, 0}, {-14, 0}, {-16, 1}, {30, 6}, {95, 4}, {-240, 1}, {-2100, 0}, {2130, 6}};
  for (const Case& c : cases) {
    wheel.SetContentAnchoredPosition({c.contentX, 0});
    Frame();
    EXPECT_EQ(wheel.ClosestIndex(), c.closest) << c.contentX;
    EXPECT_EQ(wheel.ClosestItem(), wheel.ItemAt(c.closest)) << c.contentX;
    // Always one unbroken row at the pitch, within half a loop of the centre.
    const std::vector<float> offsets = Offsets(wheel);
    for (size_t i = 1; i < offsets.size(); ++i) EXPECT_NEAR(offsets[i] - offsets[i - 1], kPitch, 1e-3f) << c.contentX;
    EXPECT_LE(std::fabs(offsets.front() + offsets.back()), kPitch + 1e-3f) << c.contentX;
  }
}

TEST_F(LoopingSnapWheelTest, AnItemMovingAcrossTheRowIsAnArrangement) {
  CountingWheel& wheel = MakeWheel();
  const int before = wheel.arrangements;
  wheel.SetContentAnchoredPosition({-10, 0});  // nothing crosses half a loop (105)
  Frame();
  EXPECT_EQ(wheel.arrangements, before);
  wheel.SetContentAnchoredPosition({-50, 0});  // item 0 leaves the left end for the right
  Frame();
  EXPECT_EQ(wheel.arrangements, before + 1);
  Frame();
  EXPECT_EQ(wheel.arrangements, before + 1);
  wheel.SetContentAnchoredPosition({50, 0});  // and both ways
  Frame();
  EXPECT_EQ(wheel.arrangements, before + 2);
}

TEST_F(LoopingSnapWheelTest, AReleaseSnapsToTheClosestItemAtTheFixedSteps) {
  CountingWheel& wheel = MakeWheel();
  struct Case {
    float contentX, velocity, target;
    int index;
  };
  const Case cases[] = {
      {-40, 0, -30, 1},
      {40, 0, 30, 6},       // backwards past item 0
      {-14, 0, 0, 0},       // back to where it was
      {-40, -400, -150, 5}, // a fling carries 100 further: -140 snaps to -150
      {-40, 400, 60, 5},    // flung the other way round
  };
  for (const Case& c : cases) {
    std::vector<int> snapped;
    const auto token = wheel.OnSnapped().Subscribe([&](int index) { snapped.push_back(index); });
    Fling(wheel, c.contentX, c.velocity);
    ASSERT_TRUE(wheel.IsSnapping()) << c.contentX;
    Settle(wheel);
    EXPECT_FALSE(wheel.IsSnapping()) << c.contentX;
    EXPECT_FLOAT_EQ(X(wheel), c.target) << c.contentX;
    EXPECT_EQ(wheel.ClosestIndex(), c.index) << c.contentX;
    EXPECT_EQ(snapped, std::vector<int>{c.index}) << c.contentX;
    EXPECT_EQ(wheel.velocity(), Vector2()) << c.contentX;
    wheel.OnSnapped().Unsubscribe(token);
  }
}

TEST_F(LoopingSnapWheelTest, TheIndexCallTakesTheShorterWayAndStopsASnap) {
  CountingWheel& wheel = MakeWheel();
  struct Case {
    int from, index;
    float contentX;
  };
  // 5 is two steps back from 0, 3 three forward; 12 wraps to 5, -1 to 6; 5 to 1 goes forward.
  const Case cases[] = {{0, 5, 60}, {0, 3, -90}, {0, 12, 60}, {0, -1, 30}, {5, 1, -30}};
  for (const Case& c : cases) {
    wheel.SetContentAnchoredPosition({});
    wheel.GoToIndex(c.from);
    wheel.GoToIndex(c.index);
    EXPECT_FLOAT_EQ(X(wheel), c.contentX) << c.from << " to " << c.index;
    EXPECT_EQ(wheel.ClosestIndex(), ((c.index % kItems) + kItems) % kItems) << c.index;
  }
  Fling(wheel, -40, 0);
  wheel.GoToIndex(2);
  EXPECT_FALSE(wheel.IsSnapping());
  Frame();
  EXPECT_EQ(wheel.ClosestIndex(), 2);
}

TEST_F(LoopingSnapWheelTest, ItemsFadeByDistanceFromTheCentre) {
  struct Case {
    float distance, alpha;
  };
  // Half width 60, edge alpha 0.4: 1 at the centre, 0.4 at half the width, never below 0.
  const Case cases[] = {{0, 1}, {15, 0.85f}, {30, 0.7f}, {-30, 0.7f}, {60, 0.4f}, {120, 0}, {200, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(LoopingSnapWheel::DistanceAlpha(c.distance, 60, 0.4f), c.alpha, 1e-5f) << c.distance;

  CountingWheel& wheel = MakeWheel();
  wheel.GoToIndex(3);
  Frame();
  std::vector<RectFrame*> nearest;
  wheel.ItemsNearestFirst(nearest);
  ASSERT_EQ(nearest.size(), 7u);
  EXPECT_EQ(nearest[0], wheel.ItemAt(3));
  const float halfWidth = 60;
  const float expected[] = {1, 0.7f, 0.7f, 0.4f, 0.4f, 0.1f, 0.1f};
  for (size_t i = 0; i < nearest.size(); ++i)
    EXPECT_NEAR(LoopingSnapWheel::DistanceAlpha(wheel.DistanceFromCenter(*nearest[i]), halfWidth, 0.4f), expected[i],
                1e-3f)
        << i;
}

TEST_F(LoopingSnapWheelTest, AFingerDragGoesThroughTheHookAndEndsOnAnItem) {
  CountingWheel& wheel = MakeWheel();
  Press(Px(100, 200));
  for (int i = 1; i <= 5; ++i) Move(Px(100 - 16.0f * i, 200));
  Release(Px(100 - 80, 200));
  EXPECT_GT(wheel.drags, 0);
  for (int i = 0; i < 300 && (wheel.IsSnapping() || wheel.velocity() != Vector2()); ++i) Frame();
  EXPECT_FALSE(wheel.IsSnapping());
  EXPECT_LT(X(wheel), 0);
  EXPECT_NEAR(std::remainder(X(wheel), kPitch), 0, 1e-3f);
  EXPECT_EQ(wheel.ClosestIndex(), ((static_cast<int>(std::lround(-X(wheel) / kPitch)) % kItems) + kItems) % kItems);
}

}  // namespace
