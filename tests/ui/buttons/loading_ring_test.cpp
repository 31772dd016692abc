/*
 * Checks a loading ring whose arc grows and shrinks in a loop while a dot travels round it. Some
 * tests call DoUpdate with a ratio from 0 to 2 to check the geometry without a clock, and others
 * run the animation through simulated frames. One unit of ratio lasts one progress duration, so a
 * full loop takes two. A finish request is a flag that the running loop reads, and settings have
 * to be made before the start because a running ring refuses them.
 */
#include "ui/buttons/loading_ring.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/tweening.h"
#include "tests/ui/buttons/button_test.h"

namespace {

using Velmo::UI::LoadingRing;
using Direction = LoadingRing::RotationDirection;

class LoadingRingTest : public ButtonTesting::ButtonTest {
 protected:
  LoadingRingTest() {
    Engine::GameObject& go = MakeRect(canvas.GetTransform(), "Ring", {40, 40}).GetGameObject();
    // The ring stays inactive until its images are assigned, so that it finds them when it wakes.
    go.SetActive(false);
    go.AddComponent<Engine::UI::CanvasGroup>();
    ring = &go.AddComponent<LoadingRing>();
    ring->backgroundCircleImage = &ImageAt(go.GetTransform(), "Background", {40, 40});
    ring->progressCircleImage = &ImageAt(go.GetTransform(), "Arc", {40, 40});
    ring->progressCircleImage->SetType(Engine::UI::Image::Type::Filled);
    // The offset of 17 is the ring's radius of 20 less the dot's radius of 3, which puts the dot's
    // outer edge on the ring's rim.
    ring->staticDotImage = &ImageAt(go.GetTransform(), "StaticDot", {6, 6}, {0, 17});
    Engine::UI::RectTransform& pivot = MakeRect(go.GetTransform(), "DotPivot", {40, 40});
    ring->movingDotImage = &ImageAt(pivot, "MovingDot", {6, 6}, {0, 17});
    go.SetActive(true);
    ring->SetEndAnimationCallback([this] { ++ends; });
  }

  float Fill() const { return ring->progressCircleImage->FillAmount(); }
  bool Clockwise() const { return ring->progressCircleImage->FillClockwise(); }
  // The moving dot's rotation about the axis facing the viewer, in (-180, 180].
  float DotAngle() const {
    float z = ring->movingDotImage->GetTransform().EulerAngles().z;
    // Euler angles come back as 0 to 360, so a quarter turn clockwise reads 270 and becomes -90.
    return z > 180 ? z - 360 : z;
  }

  LoadingRing* ring = nullptr;
  int ends = 0;
};

TEST_F(LoadingRingTest, AfterWakeUpTheRingIsIdleWithItsDefaults) {
  EXPECT_FLOAT_EQ(ring->ProgressDuration(), 1);
  EXPECT_EQ(ring->Direction(), Direction::CW);
  EXPECT_FALSE(ring->IsAnimating());
  EXPECT_EQ(ring->GetRectFrame(), &ring->GetRectTransform());
  EXPECT_EQ(ring->CanvasGroup(), ring->GetGameObject().GetComponent<Engine::UI::CanvasGroup>());
  // Zero and negative durations are refused and the previous value stays.
  ring->SetProgressDuration(0);
  EXPECT_FLOAT_EQ(ring->ProgressDuration(), 1);
  ring->SetProgressDuration(-2);
  EXPECT_FLOAT_EQ(ring->ProgressDuration(), 1);
  ring->SetProgressDuration(0.5f);
  EXPECT_FLOAT_EQ(ring->ProgressDuration(), 0.5f);
}

TEST_F(LoadingRingTest, TheArcGrowsBehindTheDotThenShrinksAheadOfIt) {
  struct Case {
    Direction direction;
    float ratio, fill;
    bool clockwise;
    float dotAngle;
  };
  // Up to 1 the fill equals the ratio, and beyond it the fill is 2 minus the ratio with the fill
  // direction flipped: 1.75 gives 0.25. The dot makes a full turn per unit, so clockwise 1.75 is
  // -630 degrees, the same as 90. At exactly 1 both directions report a fill that is not
  // clockwise, which makes no visible difference on a full circle.
  const Case cases[] = {
      {Direction::CW, 0, 0, true, 0},        {Direction::CW, 0.25f, 0.25f, true, -90},
      {Direction::CW, 1, 1, false, 0},       {Direction::CW, 1.5f, 0.5f, false, 180},
      {Direction::CW, 1.75f, 0.25f, false, 90},
      {Direction::CCW, 0.25f, 0.25f, false, 90}, {Direction::CCW, 1, 1, false, 0},
      {Direction::CCW, 1.25f, 0.75f, true, 90},
  };
  for (const Case& c : cases) {
    ring->SetDirection(c.direction);
    ring->DoUpdate(c.ratio);
    EXPECT_FLOAT_EQ(Fill(), c.fill) << c.ratio;
    EXPECT_EQ(Clockwise(), c.clockwise) << c.ratio;
    // Rounding can turn half a turn into -180 or 180. They are the same position, so both count as
    // 180.
    EXPECT_NEAR(std::fabs(DotAngle()) == 180 ? 180 : DotAngle(), c.dotAngle, 1e-3) << c.ratio;
  }
}

TEST_F(LoadingRingTest, ResetEmptiesTheArcAndReturnsTheDot) {
  ring->SetDirection(Direction::CCW);
  ring->DoUpdate(0.6f);
  ring->SetAsFinished();
  ring->Reset();
  EXPECT_FLOAT_EQ(Fill(), 0);
  // The fill direction goes back to that of a growing arc, which is not clockwise for a CCW ring.
  EXPECT_FALSE(Clockwise());
  EXPECT_NEAR(DotAngle(), 0, 1e-4);
  EXPECT_FALSE(ring->finished);
}

TEST_F(LoadingRingTest, TheLoopRunsOnUntilFinished) {
  ring->StartAnimation();
  EXPECT_TRUE(ring->IsAnimating());
  Frames(10, 0.05);  // x = 0.5 of 0..2 over 2 s
  EXPECT_NEAR(Fill(), 0.5f, 1e-4);
  EXPECT_TRUE(Clockwise());
  // The total of 3.75 s is 1.75 into the second loop, so the fill is 2 - 1.75 = 0.25.
  Frames(65, 0.05);  // x = 3.75: the second loop, shrinking
  EXPECT_NEAR(Fill(), 0.25f, 1e-4);
  EXPECT_FALSE(Clockwise());
  EXPECT_TRUE(ring->IsAnimating());
  EXPECT_EQ(ends, 0);
}

TEST_F(LoadingRingTest, FinishedStopsAtTheNextStepOrAfterOneFullFill) {
  ring->StartAnimation();
  Frames(6, 0.05);
  // This sets a flag without stopping anything. The next step of the loop sees it, stops the tween
  // and calls the end callback once.
  ring->SetAsFinished();
  Frame(0.05);
  EXPECT_FALSE(ring->IsAnimating());
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(Engine::Tweening::IsTweening(LoadingRing::TweenID_LoadingRingAnimation));

  ring->Reset();
  // Set between Reset and StartAnimation, as a running ring would refuse it. The finish request at
  // 0.3 s is now held back until the progress has gone past 1.
  ring->SetAtLeastOneCycle(true);
  ring->StartAnimation();
  Frames(6, 0.05);
  ring->SetAsFinished();
  Frames(13, 0.05);  // 0.95 s in: x = 0.95
  EXPECT_TRUE(ring->IsAnimating());
  Frame(0.05);             // x = 1.0: not past one fill yet
  EXPECT_TRUE(ring->IsAnimating());
  Frame(0.05);             // x = 1.1
  EXPECT_FALSE(ring->IsAnimating());
  EXPECT_EQ(ends, 2);
}

TEST_F(LoadingRingTest, SettingsAreRefusedWhileAnimating) {
  ring->SetColors(Engine::Color{1, 0, 0, 1}, Engine::Color{0, 0, 1, 1});
  ring->StartAnimation();
  log.Clear();
  ring->SetProgressDuration(3);
  ring->SetAtLeastOneCycle(true);
  ring->SetDirection(Direction::CCW);
  ring->SetFrontColor(Engine::Color::White());
  ring->SetBackColor(Engine::Color::White());
  ring->SetColors(Engine::Color::White(), Engine::Color::White());
  // Six setters are called and each logs one warning and changes nothing. The checks below find
  // the values from before the start.
  EXPECT_EQ(log.Messages(Engine::LogType::Warning), std::vector<std::string>(6, "Animation is running"));
  EXPECT_FLOAT_EQ(ring->ProgressDuration(), 1);
  EXPECT_FALSE(ring->DoAtLeastOneCycle());
  EXPECT_EQ(ring->Direction(), Direction::CW);
  // The front colour is shared by the moving and the static dot, and the back colour goes to the
  // background circle.
  EXPECT_EQ(ring->movingDotImage->Color(), (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(ring->staticDotImage->Color(), (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(ring->backgroundCircleImage->Color(), (Engine::Color{0, 0, 1, 1}));

  ring->StartAnimation();
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Animation already started"));
  // A second start is refused too. A second tween would drive the same arc and dot twice.
  EXPECT_EQ(Engine::Tweening::ActiveCount(), 1);
}

TEST_F(LoadingRingTest, TheLoopDiesWithTheRing) {
  ring->StartAnimation();
  Frame();
  Engine::Destroy(ring->GetGameObject());
  Frames(2);
  EXPECT_EQ(Engine::Tweening::ActiveCount(), 0);
  // Destroying the ring removes its tween but does not count as finishing, so the end callback
  // stays silent.
  EXPECT_EQ(ends, 0);
}

}  // namespace
