/*
 * Exercises single tweens through their whole life: start, delay, loops, pause, restart,
 * completion, kill and the reuse of their records. The tests make a tween, advance the fixture's
 * clock a frame at a time and compare the written value and the order of callbacks after the
 * steps. Completing or killing acts inside the call, whereas ordinary movement happens in a step.
 * Callbacks capture locals or the fixture by reference, so those must outlive the tween or the
 * last step that can run it.
 */
#include <cmath>

#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"
#include "tests/support/allocation_counter.h"
#include "tests/engine/tween/tween_fixture.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;
using namespace Engine::Tweening;
using TweenTesting::Strings;
using TweenTesting::TweenTest;

class TweenerTest : public TweenTest {
 protected:
  // A linear float tween from 0 to 1 that writes into value.
  Tween Linear(float duration) {
    return Float(0, 1, duration, [this](float v) { value = v; }).SetEase(Ease::Linear);
  }
  // Outside the range 0 to 1 of the tween, so a test can tell that nothing has been written yet.
  float value = -1;
};

TEST_F(TweenerTest, MovesAtEveryStepAndEndsExactly) {
  Tween t = Linear(1).OnComplete(Note("complete"));
  EXPECT_EQ(value, -1) << "nothing moves inside the call that makes the tween";
  const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f};
  for (float e : expected) {
    EXPECT_TRUE(t.IsActive());
    Step(0.25);
    EXPECT_FLOAT_EQ(value, e);
  }
  EXPECT_EQ(calls, Strings{"complete"});
  EXPECT_FALSE(t.IsActive()) << "auto-killed after completing";
  // One more step after the end shows that the completion is not reported twice.
  Step(0.25);
  EXPECT_EQ(calls, Strings{"complete"});
}

TEST_F(TweenerTest, DefaultEaseIsOutQuadAndCanChange) {
  EXPECT_EQ(DefaultEase(), Ease::OutQuad);
  Float(0, 1, 1, [this](float v) { value = v; });
  Step(0.25);
  // OutQuad at a quarter: 1 - 0.75² = 0.4375.
  EXPECT_FLOAT_EQ(value, 0.4375f);

  // Set before the next tween is made, which then picks it up without a SetEase call: 0.25² =
  // 0.0625.
  SetDefaultEase(Ease::InQuad);
  float other = 0;
  Float(0, 1, 1, [&](float v) { other = v; });
  Step(0.25);
  EXPECT_FLOAT_EQ(other, 0.0625f);
}

// Start and play come once, ahead of the first update. In the last step the update still runs
// first, so it sees the final value before the loop, completion and kill are reported.
TEST_F(TweenerTest, CallbacksRunInLifeOrder) {
  Linear(0.5f)
      .OnStart(Note("start"))
      .OnPlay(Note("play"))
      .OnUpdate(Note("update"))
      .OnStepComplete(Note("step"))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"));
  Step(0.25);
  EXPECT_EQ(calls, (Strings{"start", "play", "update"}));
  calls.clear();
  Step(0.25);
  EXPECT_EQ(calls, (Strings{"update", "step", "complete", "kill"}));
}

TEST_F(TweenerTest, ZeroDurationCompletesAtTheNextStepNotInTheCall) {
  Tween t = Linear(0).OnComplete(Note("complete"));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(value, -1);
  Engine::Time::SetTimeScale(0);  // even a frozen game runs it at its next step
  Step(0.25);
  EXPECT_EQ(calls, Strings{"complete"});
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenerTest, DelayWaitsBeforeTheStartAndReadsStartValuesThen) {
  float x = 0;
  To<float>([&] { return x; }, [&](float v) { x = v; }, 10, 0.5f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5f)
      .OnStart(Note("start"));
  x = 2;  // the start value is read when the tween starts, not when it is made
  Step(0.25);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(x, 2);
  // The delay is used up exactly here. The tween starts, which reads 2 as its start value, but no
  // time is left to move, so x changes from the next step on: (2 + 10) / 2 = 6.
  Step(0.25);
  EXPECT_EQ(calls, Strings{"start"});
  EXPECT_EQ(x, 2);
  Step(0.25);
  EXPECT_FLOAT_EQ(x, 6);
  Step(0.25);
  EXPECT_FLOAT_EQ(x, 10);
}

TEST_F(TweenerTest, TimeScaleAndUnscaledTime) {
  float scaled = 0, fast = 0, unscaled = 0;
  Float(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  // The tween's own scale multiplies the game's: 0.25 * 2 = 0.5 in the first step, and nothing
  // once the game's scale is 0.
  Float(0, 1, 1, [&](float v) { fast = v; }).SetEase(Ease::Linear).SetTimeScale(2);
  Float(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetIgnoreTimeScale();
  Step(0.25);
  EXPECT_FLOAT_EQ(scaled, 0.25f);
  EXPECT_FLOAT_EQ(fast, 0.5f);
  EXPECT_FLOAT_EQ(unscaled, 0.25f);

  Engine::Time::SetTimeScale(0);
  Step(0.25);
  Step(0.25);
  EXPECT_FLOAT_EQ(scaled, 0.25f) << "a scaled tween stands still at time scale 0";
  EXPECT_FLOAT_EQ(fast, 0.5f);
  EXPECT_FLOAT_EQ(unscaled, 0.75f) << "an unscaled one runs on real time";
}

// One row of the loop table. A negative loops means that the tween repeats until it is killed, so
// it has step completions but no completion.
struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  std::vector<float> values;  // after each step of 0.25 s, the tween lasting 0.5 s
  int stepCompletes;
};

TEST_F(TweenerTest, Loops) {
  // When a step ends exactly on a loop boundary, the value shown belongs to the next loop: 0 for a
  // restart, the turning point 1 for yoyo. Incremental starts a loop where the last one ended, so
  // half of the second loop is 1 + 0.5 = 1.5. The repeated last value in the finite rows checks
  // that nothing moves after the end.
  const LoopCase cases[] = {
      {"restart", 2, LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, 2},
      {"yoyo", 2, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}, 2},
      {"yoyo odd count ends at the end", 3, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, 3},
      {"incremental", 3, LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f}, 3},
      {"without end", -1, LoopType::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f}, 4},
  };
  for (const LoopCase& c : cases) {
    float v = -1;
    int steps = 0, completes = 0;
    Tween t = Float(0, 1, 0.5f, [&](float x) { v = x; })
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    for (size_t i = 0; i < c.values.size(); ++i) {
      Step(0.25);
      EXPECT_FLOAT_EQ(v, c.values[i]) << c.name << " after step " << i + 1;
    }
    // The endless row takes 8 steps of 0.25 s, which is 2 s and so 4 loops of 0.5 s.
    EXPECT_EQ(steps, c.stepCompletes) << c.name;
    EXPECT_EQ(completes, c.loops < 0 ? 0 : 1) << c.name;
    EXPECT_EQ(t.IsActive(), c.loops < 0) << c.name;
    // Needed for the endless case, which is still active and whose callbacks refer to v, steps and
    // completes. These go out of scope at the end of this pass.
    t.Kill();
  }
}

TEST_F(TweenerTest, KillLeavesValuesAndMakesTheHandleInert) {
  Tween t = Linear(1).OnComplete(Note("complete")).OnKill(Note("kill"));
  Step(0.25);
  t.Kill();
  EXPECT_EQ(calls, Strings{"kill"});
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t);
  Step(0.25);
  EXPECT_FLOAT_EQ(value, 0.25f) << "left where it stood";
  // Every call on the dead handle does nothing.
  t.Kill();
  t.Complete();
  t.Restart();
  t.Play();
  // Setters on a dead handle can still be chained and have no effect, so "late" is not recorded.
  t.OnComplete(Note("late")).SetDelay(1);
  EXPECT_EQ(calls, Strings{"kill"});
  EXPECT_EQ(t.Duration(), 0);
}

// The first tween has not had a single step when it is killed with completion. It still reaches
// its end value and reports update, completion and kill in that order before the call returns.
TEST_F(TweenerTest, KillWithCompleteAndCompleteRunInsideTheCall) {
  Tween a = Linear(1).OnUpdate(Note("a.update")).OnComplete(Note("a.complete")).OnKill(Note("a.kill"));
  a.Kill(true);
  EXPECT_EQ(calls, (Strings{"a.update", "a.complete", "a.kill"}));
  EXPECT_EQ(value, 1);

  calls.clear();
  float b = 0;
  Tween t = Float(0, 5, 1, [&](float v) { b = v; }).OnComplete(Note("b.complete")).OnKill(Note("b.kill"));
  Step(0.25);
  t.Complete();
  EXPECT_EQ(b, 5);
  EXPECT_EQ(calls, (Strings{"b.complete", "b.kill"}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenerTest, PauseAndPlay) {
  Tween t = Linear(1).OnPlay(Note("play"));
  Step(0.25);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Step(0.25);
  EXPECT_FLOAT_EQ(value, 0.25f);
  t.Play();
  EXPECT_TRUE(t.IsPlaying());
  Step(0.25);
  EXPECT_FLOAT_EQ(value, 0.5f);
  // The play callback runs at the first start and again when the pause ends.
  EXPECT_EQ(calls, (Strings{"play", "play"}));
  t.TogglePause();
  EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenerTest, KeptTweenRestartsWithItsDelay) {
  Tween t = Linear(0.5f).SetAutoKill(false).OnComplete(Note("complete"));
  Step(0.25);
  Step(0.25);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  // The new delay replaces the old one, and the rewind to 0 is written inside the call. One step
  // then waits out 0.25 s and two more play the 0.5 s.
  t.Restart(true, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.0f) << "back at its start";
  EXPECT_TRUE(t.IsPlaying());
  Step(0.25);
  EXPECT_FLOAT_EQ(value, 0.0f) << "waiting its new delay";
  Step(0.25);
  Step(0.25);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_EQ(calls, (Strings{"complete", "complete"}));
}

TEST_F(TweenerTest, RestartFromItsOwnCompletionRepeats) {
  // The shape of a shake replayed after an interval: kept, restarted from its completion.
  int completions = 0;
  // Declared before it is assigned, because the completion callback refers to t and needs the
  // finished handle when it runs.
  Tween t;
  t = Linear(0.25f).SetAutoKill(false).OnComplete([&] {
    // Restarting from inside the completion has to survive the end of that same step. The counter
    // stops it after the third run.
    if (++completions < 3) t.Restart(true, 0.5f);
  });
  // Runs for 3 s, long enough to expose a fourth completion, which would fall at 2.5.
  Frames(12, 0.25);
  EXPECT_EQ(completions, 3);  // at 0.25, 1.0 and 1.75 s
  EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenerTest, IntegerTweensRoundHalfToEven) {
  std::vector<int> seen;
  Int(0, 3, 1, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Frames(4, 0.25);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3}));  // 0.75, 1.5, 2.25, 3
}

TEST_F(TweenerTest, HandlesNeverReachARecycledRecord) {
  // With room for one tweener, the second tween has to take the record of the first once that is
  // free.
  SetCapacity(1, 0);
  Tween first = Linear(1);
  first.Kill();
  Step(0.25);  // the record is free again
  float other = 0;
  Tween second = Float(0, 1, 1, [&](float v) { other = v; }).SetEase(Ease::Linear);
  // The index is the same, so the old handle must be told apart by something other than its index.
  EXPECT_EQ(first.GetHandle().index, second.GetHandle().index) << "the record was reused";
  first.Kill();
  first.Pause();
  first.SetTimeScale(10);
  EXPECT_TRUE(second.IsActive());
  Step(0.25);
  // A quarter in one step shows that neither the pause nor the time scale of 10 given through the
  // old handle reached the new tween.
  EXPECT_FLOAT_EQ(other, 0.25f);
}

TEST_F(TweenerTest, CallbacksMayKillAndMakeTweens) {
  float b = 0, c = -1;
  // The handles exist before the callbacks that refer to them, and ta is made before tb, so its
  // update runs first in the step.
  Tween tb, tc;
  Tween ta = Linear(1).OnUpdate([&] {
    tb.Kill();
    // The update runs in each step of ta, so the check keeps it from making a new tween every
    // time.
    if (!tc) tc = Float(0, 1, 1, [&](float v) { c = v; }).SetEase(Ease::Linear);
  });
  // Kills the tween during its own completion, while auto-kill is about to end it as well.
  ta.OnComplete([&] { ta.Kill(); });
  tb = Float(0, 1, 1, [&](float v) { b = v; }).SetEase(Ease::Linear);
  Step(0.25);
  EXPECT_FALSE(tb.IsActive());
  EXPECT_EQ(b, 0) << "killed before its turn in the same step";
  EXPECT_EQ(c, -1) << "a tween made during a step first moves at the next one";
  Step(0.25);
  EXPECT_FLOAT_EQ(c, 0.25f);
  Frames(2, 0.25);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_TRUE(tc.IsActive());
  EXPECT_FLOAT_EQ(c, 0.75f);
}

// Completing normally reports an update, as Kill(true) does for a running tween. Here the call
// comes from that very update, so the callback is skipped and the count stays at 1.
TEST_F(TweenerTest, CompletingItselfFromItsUpdateStopsTheStep) {
  int updates = 0;
  Tween t;
  t = Linear(1).OnUpdate([&] {
    ++updates;
    t.Complete();
  });
  Step(0.25);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(updates, 1) << "a callback is not re-entered while it runs";
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenerTest, PoolGrowsPastItsCapacity) {
  auto& manager = Engine::TweenManager::Current();
  SetCapacity(300, 100);
  EXPECT_EQ(manager.TweenerCapacity(), 300);
  EXPECT_EQ(manager.SequenceCapacity(), 100);
  // Has its full size before the setters are made, which write to its elements by index.
  std::vector<float> values(350, 0);
  for (size_t i = 0; i < values.size(); ++i)
    Float(0, 1, 1, [&values, i](float v) { values[i] = v; }).SetEase(Ease::Linear);
  int intervals = 0;
  // Each sequence lasts one step, so all 120 are gone after it and the active count is just the
  // 350 tweens.
  for (int i = 0; i < 120; ++i) NewSequence().AppendInterval(0.25f).OnComplete([&] { ++intervals; });
  EXPECT_EQ(manager.TweenerCapacity(), 600) << "doubled once full";
  EXPECT_EQ(manager.SequenceCapacity(), 200);
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[Tween] Tweener capacity raised to 600"));
  Step(0.25);
  for (float v : values) EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_EQ(intervals, 120);
  EXPECT_EQ(manager.ActiveCount(), 350);
}

TEST_F(TweenerTest, FirstKillsOfAFreshManagerDoNotAllocate) {
  // The manager's first kills: a tween ending on its own in a step, then a sequence of
  // tweens with OnKill callbacks killed by its handle.
  int kills = 0;
  Tween single = Linear(0.25f).OnKill([&] { ++kills; });
  Engine::Sequence flight = NewSequence().OnKill([&] { ++kills; });
  for (int i = 0; i < 3; ++i) flight.Join(Linear(1).OnKill([&] { ++kills; }));
  // Counting starts once the tweens, the sequence and their callbacks exist, so just the step and
  // the kills are measured.
  Testing::AllocationCounter counter;
  Step(0.25);
  flight.Kill();
  EXPECT_EQ(counter.Count(), 0u);
  // One for the single tween, one for the sequence and three for the tweens inside it.
  EXPECT_EQ(kills, 5);
  EXPECT_FALSE(single.IsActive());
}

TEST_F(TweenerTest, CustomCurveEases) {
  // A type with an Evaluate(float) method can be given as an ease. At half time the cube gives
  // 0.5³ = 0.125.
  struct Curve {
    float Evaluate(float t) const { return t * t * t; }
  };
  Linear(1).SetEase(Curve{});
  Step(0.25);
  Step(0.25);
  EXPECT_FLOAT_EQ(value, 0.125f);
  float quad = 0;
  Float(0, 1, 1, [&](float v) { quad = v; }).SetEase(Engine::EaseFunction([](float t) { return t * t; }));
  Step(0.25);
  EXPECT_FLOAT_EQ(quad, 0.0625f);
}

TEST_F(TweenerTest, DelayedCallRunsOnRealTime) {
  DelayedCall(0.5f, Note("called"));
  // Freezing the game after the call doesn't hold it back: two steps of 0.25 s real time reach the
  // 0.5 s.
  Engine::Time::SetTimeScale(0);
  Step(0.25);
  EXPECT_TRUE(calls.empty());
  Step(0.25);
  EXPECT_EQ(calls, Strings{"called"});
}

}  // namespace
