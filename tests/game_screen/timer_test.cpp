// The booster's countdown component and the geometry of its fuse.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game_screen/booster/timer_booster_fuse.h"
#include "game_screen/booster/timer_trigger.h"
#include "tests/support/engine_test.h"

namespace {

using Velmo::Sparvo::TimerBoosterFuse;
using Velmo::Sparvo::TimerTrigger;

// Drives a TimerTrigger through frames of a chosen length and counts in `ended` how often its end
// action runs, then checks the fuse's geometry as plain arithmetic with no scene. The timer tests
// follow the order the component needs: InitTimer gives the action and duration, StartTimer sets
// it running, and frames add their time. The fuse tests build the shape from a container size and
// ask it for flame positions and gauge fills.
class TimerTriggerTest : public Testing::EngineTest {
 protected:
  TimerTrigger& timer = Engine::GameObject::Create("Booster").AddComponent<TimerTrigger>();
  int ended = 0;
};

TEST_F(TimerTriggerTest, ATimerEndsOnTheFrameItsElapsedTimeReachesTheDurationAndStops) {
  timer.InitTimer([this] { ++ended; }, 10);
  timer.StartTimer();
  Frames(33, 0.3);
  EXPECT_EQ(ended, 0);
  Frame(0.3);  // the 34th frame: 10.2 s
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(timer.Started());
  // Another 12 s, longer than the duration, so a timer that was still running would end a second
  // time here.
  Frames(40, 0.3);
  EXPECT_EQ(ended, 1);
}

TEST_F(TimerTriggerTest, PausingHoldsTheTimeAndResettingOrRestartingStartsItAgain) {
  timer.InitTimer([this] { ++ended; }, 1);
  timer.StartTimer();
  Frames(5, 0.1);
  timer.PauseTimer();
  Frames(20, 0.1);
  EXPECT_TRUE(timer.Paused());
  EXPECT_NEAR(timer.ElapsedTime(), 0.5f, 1e-5f);
  timer.ResumeTimer();
  // Without the reset, the 0.5 s already counted plus the next 0.9 s would pass the duration of 1
  // s.
  timer.ResetTimer();
  EXPECT_TRUE(timer.Started());
  Frames(9, 0.1);
  EXPECT_EQ(ended, 0);
  timer.RestartTimer();
  Frames(9, 0.1);
  EXPECT_EQ(ended, 0);
  // Two frames rather than one, because ten float steps of 0.1 need not add up to exactly 1.
  Frames(2, 0.1);
  EXPECT_EQ(ended, 1);
}

TEST_F(TimerTriggerTest, AnUninitialisedTimerNeverStartsAndACompletingStopAlwaysRunsTheAction) {
  timer.StartTimer();
  EXPECT_FALSE(timer.Started());
  timer.InitTimer([this] { ++ended; }, 5);
  timer.StopTimer(false);
  EXPECT_EQ(ended, 0);
  timer.StopTimer(true);  // not started: the action still runs
  EXPECT_EQ(ended, 1);
}

TEST(TimerBoosterFuseTest, TheFlameFollowsThePillsOutline) {
  // The radius is half the height, 30, and the straight edge is 200 - 30 = 170. The rounded end is
  // half a circle, 30 x pi = 94.2478, so the whole path is 2 x 170 + 94.2478 = 434.2478.
  const auto fuse = TimerBoosterFuse::ForContainer({200, 60});
  EXPECT_FLOAT_EQ(fuse.radius, 30);
  EXPECT_FLOAT_EQ(fuse.edgeLength, 170);
  EXPECT_NEAR(fuse.oblongLength, 94.2478f, 1e-3f);
  EXPECT_NEAR(fuse.totalLength, 434.2478f, 1e-3f);
  const struct {
    float v;
    Engine::Vector3 at;
  } cases[] = {
      {0, {0, 30, 0}},                          // the top of the right end
      {100, {-100, 30, 0}},                     // along the top edge
      {170, {-170, 30, 0}},                     // the top-left end of the straight edge
      {217.1239f, {-200, 0, 0}},                // the leftmost point
      {264.2478f + 1e-3f, {-170, -30, 0}},      // the bottom-left end
      {434.2478f, {0, -30, 0}},                 // burnt out at the bottom of the right end
  };
  for (const auto& c : cases) {
    const auto at = fuse.FlamePosition(c.v);
    EXPECT_NEAR(at.x, c.at.x, 1e-2f) << c.v;
    EXPECT_NEAR(at.y, c.at.y, 1e-2f) << c.v;
    EXPECT_EQ(at.z, 0) << c.v;
  }
}

TEST(TimerBoosterFuseTest, TheGaugeEmptiesBottomFirstFromAFullStart) {
  const auto fuse = TimerBoosterFuse::ForContainer({200, 60});
  using Gauge = TimerBoosterFuse::Gauge;
  EXPECT_EQ(fuse.GaugeFor(fuse.totalLength * 1.05f), (Gauge{170, 0.5f, 170, 0.5f}));
  EXPECT_EQ(fuse.GaugeFor(0), (Gauge{0, 0, 0, 0}));
  // This length covers the bottom edge's 170 and half of the rounded end, so the circle shows half
  // of its full 0.5 and the top edge nothing.
  const auto half = fuse.GaugeFor(170 + 94.2478f / 2);
  EXPECT_FLOAT_EQ(half.bottomEdgeWidth, 170);
  EXPECT_NEAR(half.circleFill, 0.25f, 1e-5f);
  EXPECT_EQ(half.topEdgeWidth, 0);
  EXPECT_EQ(half.hiddenCircleFill, 0.25f);
  EXPECT_EQ(TimerBoosterFuse::GaugeFor(0, 1, 1), (Gauge{0, 0, 0, 0}));
}

}  // namespace
