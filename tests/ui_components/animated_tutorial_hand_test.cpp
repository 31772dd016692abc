// The tutorial hand's gestures on the fake clock: fades, clicks, the zoom's frames, loops and
// their stops.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/tween/tweening.h"
#include "tests/ui_components/component_test.h"
#include "ui_components/tutorial/animated_tutorial_hand.h"

namespace {

using Velmo::Components::Tutorial::AnimatedTutorialHand;

class AnimatedTutorialHandTest : public Testing::ComponentTest {
 protected:
  // The hand is created outside the canvas and then moved under it; the frame lets it start before
  // a test animates it.
  AnimatedTutorialHandTest() : hand(AnimatedTutorialHand::Create()) {
    hand.RectFrame().SetParent(&canvas.GetTransform(), false);
    Frame();
  }
  // Steps of 50 ms; returns the time at the end.
  void Run(double seconds) { Frames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }
  // Read inside callbacks to note when they ran, so times are compared in steps of the fake clock.
  double Now() const { return Engine::Time::RealtimeSinceStartup(); }

  AnimatedTutorialHand& hand;
  std::vector<std::string> events;
};

TEST_F(AnimatedTutorialHandTest, ZeroDurationShowAndHideCallBackAtOnce) {
  hand.Show(0.3f, [&] { events.push_back("slow show"); });
  Run(0.1);
  EXPECT_TRUE(hand.HasAnimationInProgress());
  // With a duration of 0 the alpha is set and the callback runs inside the call, before any frame
  // passes. The show still running at 0.1 of 0.3 s is stopped first.
  hand.Hide(0, [&] { events.push_back("hidden"); });
  EXPECT_EQ(events, std::vector<std::string>{"hidden"}) << "the show is killed without its callback";
  EXPECT_EQ(hand._handImage->Color(), (Engine::Color{1, 1, 1, 0}));
  hand.Show(0, [&] { events.push_back("shown"); });
  EXPECT_EQ(hand._handImage->Color(), (Engine::Color{1, 1, 1, 1}));
  Run(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"hidden", "shown"}));
  EXPECT_FALSE(hand.HasAnimationInProgress());

  hand.Hide(0.3f);
  Run(0.1);
  hand.GetGameObject().SetActive(false);
  // The argument chooses whether a paused animation is left out: true ignores it, false still
  // counts it.
  EXPECT_FALSE(hand.HasAnimationInProgress(true)) << "paused while disabled";
  EXPECT_TRUE(hand.HasAnimationInProgress(false));
  hand.GetGameObject().SetActive(true);
  // The fade goes on from where it paused: 0.1 s had passed, so 0.3 s more is enough to finish its
  // 0.3 s.
  Run(0.3);
  EXPECT_FLOAT_EQ(hand._handImage->Color().a, 0);
}

TEST_F(AnimatedTutorialHandTest, ClickHoldsTheFingerDownThenEndsInTheSameUpdate) {
  double down = 0, up = 0, end = 0;
  hand.AnimateClick(0.4f, [&] { down = Now(); }, [&] { up = Now(); }, [&] { end = Now(); });
  Run(0.05);
  EXPECT_GT(down, 0);
  EXPECT_TRUE(hand.IsClicking());
  EXPECT_EQ(hand._handImage->GetSprite(), hand._fingerDownSprite);
  Run(0.5);
  // The first step already covers 50 ms of the click, so the finger rises 0.35 s of frames later.
  EXPECT_NEAR(up - down, 0.35, 1e-6);
  // Exactly equal times: the finger rises and the click ends in one update, with no frame between
  // them.
  EXPECT_EQ(up, end);
  EXPECT_FALSE(hand.IsClicking());
  EXPECT_EQ(hand._handImage->GetSprite(), hand._fingerUpSprite);

  // A new click kills the running one: its end never comes, and the new one runs.
  int firstEnds = 0, secondEnds = 0;
  hand.AnimateClick(0.4f, nullptr, nullptr, [&] { ++firstEnds; });
  Run(0.2);
  hand.AnimateClick(0.4f, nullptr, nullptr, [&] { ++secondEnds; });
  // The flag comes back with the new click's first step, so it reads false between the call and
  // the next frame.
  EXPECT_FALSE(hand.IsClicking()) << "the old click's kill step cleared the flag";
  Run(0.1);
  EXPECT_TRUE(hand.IsClicking());
  Run(0.5);
  EXPECT_EQ(firstEnds, 0);
  EXPECT_EQ(secondEnds, 1);
}

TEST_F(AnimatedTutorialHandTest, ZoomShowsItsThreeFramesInTurn) {
  int ends = 0;
  hand.AnimateZoom(0, [&] { ++ends; });
  // A zoom of 0 still calls its end, at once and without a frame.
  EXPECT_EQ(ends, 1);
  hand.AnimateClickLoop(0.2f, 0.1f);
  Run(0.1);
  hand.AnimateZoom(0, [&] { ++ends; });
  EXPECT_TRUE(hand.IsClicking()) << "a zoom of 0 leaves running animations alone";
  hand.KillAllAnimations();

  hand.AnimateZoom(1.0f, [&] { ++ends; });
  Run(0.05);
  // The checks close in on the two changes of picture: the second is up by 0.35 s and still there
  // at 0.65 s, and the third is up by 0.7 s.
  EXPECT_EQ(hand._handImage->GetSprite(), hand._fingerScaleSprites[0]);
  Run(0.3);  // 0.35 s
  EXPECT_EQ(hand._handImage->GetSprite(), hand._fingerScaleSprites[1]);
  Run(0.3);  // 0.65 s
  EXPECT_EQ(hand._handImage->GetSprite(), hand._fingerScaleSprites[1]);
  Run(0.05);  // 0.7 s
  EXPECT_EQ(hand._handImage->GetSprite(), hand._fingerScaleSprites[2]);
  Run(0.35);
  // Two zooms of 0 and this full one make three ends.
  EXPECT_EQ(ends, 3);
  // Euler angles are read from 0 to 360, so a turn of -5 degrees shows as 355.
  EXPECT_NEAR(hand._handImage->GetTransform().LocalRotation().EulerAngles().z, 355, 1e-2);
}

TEST_F(AnimatedTutorialHandTest, LoopsRunUntilStoppedAfterTheirPassOrAtOnce) {
  int downs = 0, ends = 0, updates = 0;
  hand.AnimateClickLoop(0.2f, 0.3f, [&] { ++downs; }, nullptr, [&] { ++ends; }, [&] { ++updates; });
  Run(1.0);  // passes of 0.5 s
  // A pass is a click of 0.2 s and a pause of 0.3 s, so 1.0 s holds two of them; the third press
  // comes only in the next stretch.
  EXPECT_EQ(downs, 2);
  EXPECT_GT(updates, 10);
  hand.StopLoops();
  Run(0.2);
  EXPECT_EQ(ends, 0) << "the pass runs to its end";
  Run(0.5);
  // The end callback belongs to the whole loop: three passes were pressed, but it runs once, when
  // the loop stops.
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(downs, 3);
  EXPECT_FALSE(hand.HasAnimationInProgress());

  // An immediate stop kills the pass without its end; with no loop running, a deferred request
  // waits for the next pass of any kind.
  hand.AnimateClickLoop(0.2f, 0, nullptr, nullptr, [&] { ++ends; });
  Run(0.1);
  hand.StopLoops(true);
  EXPECT_FALSE(hand.IsClicking());
  hand.StopLoops();
  hand.StopLoops(true);
  EXPECT_TRUE(hand.StopLoopsRequested()) << "nothing to kill: the request stays";
  Velmo::Components::Tutorial::HandClickWithFadeTimings timings;
  hand.AnimateClickWithFadeLoop(timings, 0, nullptr, nullptr, [&] { ++ends; });
  Run(1.5);
  // The request left over from before lets the fading loop do one pass and then end it, adding one
  // to the earlier end. The loop killed in between added none.
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(hand.IsClicking());

  hand.StopLoops();
  hand.KillAllAnimations();
  // Killing all animations also drops a waiting request, so it cannot cut short a loop started
  // later.
  EXPECT_FALSE(hand.StopLoopsRequested());
}

TEST_F(AnimatedTutorialHandTest, DragWithFadeFollowsItsPathBetweenTheFades) {
  const Engine::Vector3 start = hand.GetTransform().Position();
  Velmo::Components::Tutorial::HandPathArgs path;
  // Path points are world positions, so the target is built from where the hand stands now.
  path.path = {start + Engine::Vector3{100, 0, 0}};
  path.duration = 0.5f;
  std::vector<std::string> steps;
  hand.AnimateDragWithFade(path, {}, [&] { steps.push_back("down"); }, [&] { steps.push_back("up"); },
                           [&] { steps.push_back("end"); });
  Run(0.3);  // faded in
  EXPECT_NEAR(hand._handImage->Color().a, 1, 1e-3);
  EXPECT_TRUE(hand.IsDragging());
  Run(0.75);  // held 0.5 s, then half-way along the path
  // 0.3 s of fade and 0.5 s of hold leave 0.25 s of the 0.5 s path, half of 100 units. One step of
  // 50 ms covers about 10 units, so an extra or missing step would fail the tolerance of 2.
  EXPECT_NEAR(hand.GetTransform().Position().x - start.x, 50, 2);
  // The path ends 1.3 s after the start; the rest of this stretch leaves room for the fade out.
  Run(0.7);
  EXPECT_NEAR(hand.GetTransform().Position().x - start.x, 100, 1e-3);
  EXPECT_EQ(steps, (std::vector<std::string>{"down", "up", "end"}));
  EXPECT_FLOAT_EQ(hand._handImage->Color().a, 0);
  EXPECT_FALSE(hand.IsDragging());
}

}  // namespace
