/*
 * Exercises four UI helpers: a swipe detector, a destroyer that spreads work over frames, a
 * three-slice layout and a countdown timer. Each test builds live objects through the UI fixture,
 * drives them by direct calls or by advancing frames, and then compares state, log text or
 * recorded callbacks. Listeners and delegates here only append to vectors, so one comparison
 * checks both which callbacks came and in what order. Time is controlled as well: the destroyer
 * reads a fake clock and the timer gets fixed steps, so the expected counts follow from arithmetic
 * and not from the speed of the machine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_test.h"
#include "ui/layout/async_destroyer.h"
#include "ui/layout/directional_swipe_detector.h"
#include "ui/layout/timer_trigger.h"
#include "ui/layout/ui_layout_horizontal_3slice_ppum.h"

namespace {

using Engine::Vector2;
using Velmo::Components::AsyncDestroyer;
using Velmo::Components::TimerTrigger;
using Velmo::UI::DirectionalSwipeDetector;
using Strings = std::vector<std::string>;

class SmallHelpersTest : public Testing::UITest {};

// Keeps the reports in order, so a test can tell a single report from a repeated one.
struct SwipeLog : DirectionalSwipeDetector::IListener {
  void OnSwipeDetected(DirectionalSwipeDetector::Direction d) override { directions.push_back(d); }
  std::vector<DirectionalSwipeDetector::Direction> directions;
};

TEST_F(SmallHelpersTest, ASwipeIsReportedOnceWhenTheDragGoesStrictlyBeyondTheLimit) {
  auto& detector = Engine::UI::CreateUIObject("swipe").AddComponent<DirectionalSwipeDetector>();
  SwipeLog listener;
  detector.Listener = &listener;
  Engine::UI::PointerEventData drag;
  // Each call overwrites the delta of the same event, so it is the detector that has to add up the
  // movement over the gesture.
  auto step = [&](Vector2 delta) {
    drag.delta = delta;
    detector.OnDrag(drag);
  };
  step({30, 30});  // 1800
  step({10, 0});   // (40, 30): exactly 2500, not beyond
  EXPECT_TRUE(listener.directions.empty());
  // The sum is now (50, 30), with a squared length of 3400, which is over the limit of 2500. The
  // larger axis is x and it is positive, hence Right. The further 100 units in the next step
  // belong to the same gesture and must not add a second entry.
  step({10, 0});   // (50, 30)
  step({100, 0});
  EXPECT_EQ(listener.directions, (std::vector{DirectionalSwipeDetector::Direction::Right}));
  // Ending the drag clears the accumulated movement; otherwise the next gesture would start from
  // (150, 30).
  detector.OnEndDrag(drag);
  EXPECT_EQ(detector.SwipeDelta(), (Vector2{0, 0}));

  // Direction by the larger axis; a tie and a zero x go to the horizontal directions.
  const struct {
    Vector2 delta;
    DirectionalSwipeDetector::Direction expected;
  } cases[] = {{{10, 60}, DirectionalSwipeDetector::Direction::Top},
               {{-10, -60}, DirectionalSwipeDetector::Direction::Bottom},
               {{-60, 10}, DirectionalSwipeDetector::Direction::Left},
               {{40, 40}, DirectionalSwipeDetector::Direction::Right},
               {{-40, -40}, DirectionalSwipeDetector::Direction::Left}};
  // Each case is a whole gesture in one step, long enough by itself: (40, 40) gives 3200 and (10,
  // 60) gives 3700. OnEndDrag must close every round, because a swipe is reported once per gesture
  // and the next case would otherwise stay silent.
  for (const auto& c : cases) {
    listener.directions.clear();
    step(c.delta);
    detector.OnEndDrag(drag);
    EXPECT_EQ(listener.directions, (std::vector{c.expected}));
  }
  // Without a listener nothing is reported, but the gesture still counts as detected.
  detector.Listener = nullptr;
  step({100, 0});
  // Read before any OnEndDrag, since the flag describes the gesture still in progress.
  EXPECT_TRUE(detector.SwipeDetectedDuringCurrentGesture());
}

// Advances the destroyer's fake clock when its object is destroyed.
class CostlyToDestroy : public Engine::Component {
 public:
  // Keeps a reference to the counter, so the counter must outlive the component, including
  // destruction that is put off to a later frame.
  explicit CostlyToDestroy(long long& ticks) : ticks_(ticks) {}
  void OnDestroy() override { ++ticks_; }

 private:
  long long& ticks_;
};

TEST_F(SmallHelpersTest, TheDestroyerSpreadsDestructionOverFramesWithinItsBudget) {
  auto& destroyer = Engine::GameObject::Create("destroyer").AddComponent<AsyncDestroyer>();
  long long ticks = 0;  // 0.1 ms each
  // The clock moves only when a CostlyToDestroy goes, so the number of objects per frame is exact
  // and repeatable.
  destroyer.SetClock([&] { return static_cast<double>(ticks) * 0.1; });
  std::vector<Engine::Component*> texts;
  std::vector<Engine::Ref<Engine::GameObject>> objects;
  Engine::GameObject& board = Engine::GameObject::Create("board");
  for (int i = 0; i < 1000; ++i) {
    Engine::GameObject& go = Engine::GameObject::Create("number", &board.GetTransform());
    // A different x for each object lets the test see later that the move to a new parent kept the
    // local position.
    go.GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
    texts.push_back(&go.AddComponent<CostlyToDestroy>(ticks));
    // These references turn false once their object is destroyed, so they can be tested
    // afterwards. The raw pointers in texts cannot.
    objects.emplace_back(&go);
  }

  // The call is static and names no destroyer; the work still ends up with the one created above.
  // The first batch runs inside the call, before any frame passes.
  AsyncDestroyer::Destroy(texts);
  // At once: hidden, moved under the destroyer keeping the local placement, 160 gone.
  EXPECT_FALSE(objects[999]->GetComponent<CostlyToDestroy>()->Enabled());
  EXPECT_EQ(objects[999]->GetTransform().Parent(), &destroyer.GetTransform());
  EXPECT_EQ(objects[999]->GetTransform().LocalPosition().x, 999);
  // 160 objects at 0.1 ms bring the clock to 16 ms, where the first batch stops. Objects go in
  // list order, so index 159 is the last one gone and index 160 the first one left.
  EXPECT_EQ(destroyer.Pending(), 1000u - 160u);
  EXPECT_FALSE(objects[159]);
  EXPECT_TRUE(objects[160]);
  // 840 objects remain. Five frames of 160 take 800 of them and the sixth takes the last 40, so
  // nothing is pending, yet the routine has not ended.
  Frames(6);
  EXPECT_EQ(destroyer.Pending(), 0u);
  EXPECT_TRUE(destroyer.Running());
  EXPECT_FALSE(log.Contains("AsyncDestroy completed"));
  // It takes one more frame for the routine to find the queue empty, stop and log. That makes the
  // count 7, although the last object went a frame earlier.
  Frame();
  EXPECT_FALSE(destroyer.Running());
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "AsyncDestroy completed in 7 frames"));

  // An empty list: the routine starts, finds nothing and ends.
  log.Clear();
  AsyncDestroyer::Destroy({});
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "AsyncDestroy completed in 0 frames"));

  // An object destroyed elsewhere before its turn is skipped.
  Engine::GameObject& early = Engine::GameObject::Create("early");
  Engine::GameObject& late = Engine::GameObject::Create("late");
  Engine::Component* pair[] = {&early.AddComponent<CostlyToDestroy>(ticks), &late.AddComponent<CostlyToDestroy>(ticks)};
  // Even a zero budget lets one object go per frame, so the queue still makes progress. It also
  // leaves late waiting after the call, which the next steps rely on.
  destroyer.SetFrameBudgetMs(0);  // one per frame
  AsyncDestroyer::Destroy(pair);
  // The queue still has an entry for late, whose object is now gone. The routine must notice that
  // and run to its end without touching it.
  Engine::DestroyImmediate(&late);
  Frames(2);
  EXPECT_FALSE(destroyer.Running());
}

TEST_F(SmallHelpersTest, WithoutADestroyerTheTextsAreDestroyedAtTheEndOfTheFrame) {
  Engine::GameObject& go = Engine::GameObject::Create("text");
  long long ticks = 0;
  Engine::Component* text[] = {&go.AddComponent<CostlyToDestroy>(ticks)};
  Engine::Ref<Engine::GameObject> ref(&go);
  // With no destroyer in the scene, the call logs an error and falls back to ordinary destruction,
  // so the object is still removed, without any spreading over frames.
  AsyncDestroyer::Destroy(text);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[AsyncDestroyer]"));
  Frame();
  EXPECT_FALSE(ref);
}

TEST_F(SmallHelpersTest, ThreeSliceLayoutFollowsTheImageHeight) {
  Engine::UI::Canvas& canvas = RootCanvas();
  auto& holder = MakeRect(canvas.GetTransform(), "holder", {200, 100});
  // The size of zero is added to the stretched anchors set below, so the bar takes the holder's
  // full height of 100.
  auto& rect = MakeRect(holder, "bar", {0, 0});
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});  // 100 high, zero offsets
  auto& layout = rect.GetGameObject().AddComponent<Velmo::Components::UILayoutHorizontal3SlicePPUM>();
  auto* image = rect.GetGameObject().GetComponent<Engine::UI::Image>();
  ASSERT_NE(image, nullptr);  // added for it
  image->SetSprite(Engine::Sprite::FromTexture(Engine::Texture2D::Create(60, 50)));
  // Init reads the sprite's height and the current offsets, so the sprite has to be set first.
  // ComputeLayout then divides the texture height by the rect height: 50 / 100 = 0.5.
  layout.Init();
  EXPECT_FLOAT_EQ(layout.TextureHeightWithoutOffset(), 50);
  layout.ComputeLayout();
  EXPECT_FLOAT_EQ(image->PixelsPerUnitMultiplier(), 0.5f);

  // Offsets count in texture pixels through the multiplier.
  rect.SetOffsetMin({-4, -2});
  rect.SetOffsetMax({4, 2});
  // Must be set before Init, which multiplies the offsets by the current multiplier to get texture
  // pixels: -4 * 2 = -8 and 2 * 2 = 4.
  image->SetPixelsPerUnitMultiplier(2);
  layout.Init();  // unscaled offsets: (-8, -4) and (8, 4); texture height 50 + 4 + 4
  EXPECT_FLOAT_EQ(layout.TextureHeightWithoutOffset(), 58);
  layout.ComputeLayout();  // rect height 104, plus the offsets: 58 / (104 + 2 + 2)
  const float multiplier = 58.0f / 108.0f;
  EXPECT_FLOAT_EQ(image->PixelsPerUnitMultiplier(), multiplier);
  // The offsets are written back as texture pixels divided by the new multiplier of about 0.537,
  // so -8 becomes about -14.9 and 4 about 7.45.
  EXPECT_FLOAT_EQ(rect.OffsetMin().x, -8 / multiplier);
  EXPECT_FLOAT_EQ(rect.OffsetMax().y, 4 / multiplier);

  // A collapsed image keeps its multiplier.
  holder.SetSizeDelta({200, -4});
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({0, 0});
  layout.ComputeLayout();
  EXPECT_FLOAT_EQ(image->PixelsPerUnitMultiplier(), multiplier);
}

// Turns each callback into a string. Durations are cast to int, which drops the fraction: 11.5 is
// logged as "substracted 11".
struct TimerLog : TimerTrigger::IDelegate {
  void OnSecondPassed(int remaining) override { calls.push_back("second " + std::to_string(remaining)); }
  void OnTimerDurationAdded(float t) override { calls.push_back("added " + std::to_string(static_cast<int>(t))); }
  void OnTimerDurationSubstracted(float t) override {
    calls.push_back("substracted " + std::to_string(static_cast<int>(t)));
  }
  void OnTimerStarted() override { calls.push_back("started"); }
  void OnTimerPaused() override { calls.push_back("paused"); }
  void OnTimerResumed() override { calls.push_back("resumed"); }
  void OnTimerEnded(bool completed) override { calls.push_back(completed ? "ended complete" : "ended"); }
  Strings calls;
};

class TimerTest : public Testing::UITest {
 protected:
  // The member initializers run before this body, so both the log and the timer exist when they
  // are connected.
  TimerTest() {
    Engine::Time::SetFixedDeltaTime(0.02f);
    timer.SetDelegate(&calls);
  }
  // One physics step per frame.
  void Steps(int n) { Frames(n, 0.02); }
  TimerLog calls;
  TimerTrigger& timer = Engine::GameObject::Create("timer").AddComponent<TimerTrigger>();
};

TEST_F(TimerTest, ACountdownReportsEveryWholeSecondThenEndsComplete) {
  timer.SetDuration(3.5f);
  timer.StartTimer();
  // 200 steps of 0.02 s make 4 s, enough to pass 3.5 s and to show that nothing more is reported
  // after the end.
  Steps(200);
  EXPECT_EQ(calls.calls, (Strings{"started", "second 3", "second 2", "second 1", "ended complete"}));
  EXPECT_FALSE(timer.Started());
  // The elapsed time stays readable after the end. It may overshoot by up to one step of 0.02 s,
  // which the tolerance allows for.
  EXPECT_NEAR(timer.ElapsedTime(), 3.5f, 0.021f);
}

TEST_F(TimerTest, PausesResumesAndDurationChanges) {
  timer.SetDuration(10);
  timer.StartTimer();
  timer.PauseTimer();
  timer.PauseTimer();  // once only
  Steps(10);
  EXPECT_FLOAT_EQ(timer.ElapsedTime(), 0);
  // Stopped while paused and started again: still paused, no count.
  timer.StopTimer(false);
  timer.StartTimer();
  Steps(10);
  EXPECT_TRUE(timer.Paused());
  EXPECT_FLOAT_EQ(timer.ElapsedTime(), 0);
  timer.ResumeTimer();
  // 40 steps give 0.8 s, less than a whole second, so no "second" entry appears in the list below.
  Steps(40);
  // The duration goes from 10 to 12 and then, with 11.5 taken off, to 0.5. That is below the 0.8 s
  // already elapsed, so the timer ends inside the call, without another step.
  timer.AddDuration(2);
  // Shortening below the elapsed time ends the timer as complete at once.
  timer.SubstractDuration(11.5f);
  EXPECT_EQ(calls.calls, (Strings{"started", "paused", "ended", "started", "resumed", "added 2", "substracted 11",
                                  "ended complete"}));
  // Disabling while counting tells the delegate, without changing the flags.
  calls.calls.clear();
  timer.SetDuration(5);
  timer.StartTimer();
  timer.SetEnabled(false);
  Steps(5);
  timer.SetEnabled(true);
  EXPECT_FALSE(timer.Paused());
  // Zero shows two things: the 0.8 s of the previous run are gone, and the five frames spent
  // disabled were not counted.
  EXPECT_FLOAT_EQ(timer.ElapsedTime(), 0);
  EXPECT_EQ(calls.calls, (Strings{"started", "paused", "resumed"}));
  // Without a delegate nothing starts.
  timer.SetDelegate(nullptr);
  timer.StopTimer(false);
  timer.StartTimer();
  EXPECT_FALSE(timer.Started());
  EXPECT_FALSE(timer.Initialized());
}

}  // namespace
