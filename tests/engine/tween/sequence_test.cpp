/*
 * Builds sequences of tweens, intervals and callbacks, plays them frame by frame on the fixture's
 * clock and compares what happened with the planned timeline. Tweens write into the map values and
 * callbacks add their names to calls, so a test sees both positions and order. Both stay empty
 * until a step or a direct control such as Complete runs something. The nested tests share one
 * two-level timeline and clear calls before the action under test, so the expected list holds just
 * what that action caused.
 */
#include <map>

#include "tests/engine/tween/tween_fixture.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Sequence;
using Engine::Tween;
using namespace Engine::Tweening;
using TweenTesting::Strings;
using TweenTesting::TweenTest;

class SequenceTest : public TweenTest {
 protected:
  // A linear tween from 0 to 1 writing into values[name] (absent until it first moves).
  Tween Lin(const std::string& name, float duration) {
    // The setter holds this and its own copy of name, and the map entry appears with its first
    // write.
    return Float(0, 1, duration, [this, name](float v) { values[name] = v; }).SetEase(Ease::Linear);
  }
  // Returns -1 for a tween that has not written yet. The tweens here run from 0 to 1, so -1 can't
  // be mistaken for a start value of 0.
  float Value(const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() ? -1.0f : it->second;
  }
  std::map<std::string, float> values;
};

TEST_F(SequenceTest, AppendJoinInsertPrependAndIntervalsPlaceTheirItems) {
  Sequence s = NewSequence();
  // Join starts b with a, at 0, and Insert puts d at 0.25 without moving the end. The interval
  // fills 1 to 1.5, so c runs from 1.5 to 2.
  s.Append(Lin("a", 1)).Join(Lin("b", 0.5f)).AppendInterval(0.5f).Append(Lin("c", 0.5f)).Insert(0.25f, Lin("d", 0.5f));
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  s.Prepend(Lin("e", 0.5f));  // everything else moves 0.5 s later
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

  struct Row {
    float e, a, b, d, c;
  };
  // After the prepend e runs 0 to 0.5, a 0.5 to 1.5, b 0.5 to 1, d 0.75 to 1.25 and c 2 to 2.5. A
  // tween whose start the playhead just reaches already writes its 0 in that step, which is why -1
  // turns into 0 at 0.5, 0.75 and 2.0.
  const Row rows[] = {
      {0.5f, -1, -1, -1, -1},     // 0.25
      {1, 0, 0, -1, -1},          // 0.5: e ends, a and b start
      {1, 0.25f, 0.5f, 0, -1},    // 0.75: d starts
      {1, 0.5f, 1, 0.5f, -1},     // 1.0: b ends
      {1, 0.75f, 1, 1, -1},       // 1.25: d ends
      {1, 1, 1, 1, -1},           // 1.5: a ends
      {1, 1, 1, 1, -1},           // 1.75: the interval
      {1, 1, 1, 1, 0},            // 2.0: c starts
      {1, 1, 1, 1, 0.5f},         // 2.25
      {1, 1, 1, 1, 1},            // 2.5: the end
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    Step(0.25);
    const Row& r = rows[i];
    const float t = 0.25f * static_cast<float>(i + 1);
    EXPECT_FLOAT_EQ(Value("e"), r.e) << "e at " << t;
    EXPECT_FLOAT_EQ(Value("a"), r.a) << "a at " << t;
    EXPECT_FLOAT_EQ(Value("b"), r.b) << "b at " << t;
    EXPECT_FLOAT_EQ(Value("d"), r.d) << "d at " << t;
    EXPECT_FLOAT_EQ(Value("c"), r.c) << "c at " << t;
  }
  EXPECT_FALSE(s.IsActive());
}

// The items are added out of time order on purpose. At equal times the order of placing decides:
// "cb 0.75" was inserted before "cb end" was appended at 0.75, and the prepended callback comes
// ahead of the tween that also starts at 0.
TEST_F(SequenceTest, CallbacksDueInOneStepRunInTimeOrder) {
  Sequence s = NewSequence().SetIgnoreTimeScale();
  s.InsertCallback(0.75f, Note("cb 0.75"));
  s.Insert(0, Lin("x", 0.5f).OnStart(Note("tween start")).OnComplete(Note("tween end")));
  s.InsertCallback(0.25f, Note("cb 0.25"));
  s.AppendCallback(Note("cb end"));  // at the sequence's end then: 0.75
  s.PrependCallback(Note("cb 0"));
  s.OnComplete(Note("complete"));
  Step(1.0);  // one long real-time step across everything
  EXPECT_EQ(calls, (Strings{"cb 0", "tween start", "cb 0.25", "tween end", "cb 0.75", "cb end", "complete"}));
  EXPECT_EQ(Value("x"), 1);
}

// A callback runs in the step whose playhead reaches its time, the end of the step included. The
// one at 0 waits for the first step instead of running when it is inserted, and the third step,
// from 0.5 to 0.75, passes none.
TEST_F(SequenceTest, CallbacksFireAtTheirInsertTimes) {
  Sequence s = NewSequence();
  s.AppendInterval(1).InsertCallback(0.5f, Note("at 0.5")).InsertCallback(0, Note("at 0")).AppendCallback(Note("at 1"));
  std::vector<Strings> perStep;
  for (int i = 0; i < 4; ++i) {
    Step(0.25);
    perStep.push_back(calls);
    calls.clear();
  }
  EXPECT_EQ(perStep, (std::vector<Strings>{{"at 0"}, {"at 0.5"}, {}, {"at 1"}}));
}

// The pool grows under a sequence that is moving: its own record, its items and the nested
// tweens' records stay where they were, and its later callbacks and tweens still play.
TEST_F(SequenceTest, ACallbackThatGrowsThePoolMidStepLeavesTheSequencePlaying) {
  // Starts the pool small, so that the 300 sequences made in the callback must make it grow while
  // s is in the middle of its step.
  Engine::Tweening::SetCapacity(4, 2);
  std::vector<Sequence> made;
  Sequence s = NewSequence();
  s.Append(Lin("a", 0.5f)).Join(Lin("b", 1));
  s.InsertCallback(0.25f, [&] {
    calls.push_back("grow");
    for (int i = 0; i < 300; ++i) made.push_back(NewSequence().AppendInterval(1));
  });
  s.InsertCallback(0.75f, Note("late"));
  Step(0.25);
  Step(0.25);
  EXPECT_EQ(calls, (Strings{"grow"}));
  EXPECT_FLOAT_EQ(Value("a"), 1);
  EXPECT_FLOAT_EQ(Value("b"), 0.5f);
  Step(0.25);
  Step(0.25);
  EXPECT_EQ(calls, (Strings{"grow", "late"}));
  EXPECT_FLOAT_EQ(Value("b"), 1);
  EXPECT_FALSE(s.IsActive());
  // The new sequences are made in the step that ends at 0.25 and last 1 s. At 1.0 they have played
  // 0.75 s at most, so the last one is still running.
  EXPECT_TRUE(made.back().IsActive());
}

TEST_F(SequenceTest, AppendAndInsertReadTheLengthAtThatMoment) {
  Sequence s = NewSequence();
  s.Append(Lin("a", 1)).Append(Lin("b", 0.5f)).Join(Lin("c", 0.25f));  // c starts with b, at 1
  const float d = 0.5f;
  // Duration() is 1.5 here, since a takes 0 to 1 and b 1 to 1.5, so the callback lands at 1.5 -
  // 0.25 = 1.25, inside the timeline, and the length stays as it was.
  s.InsertCallback(s.Duration() - d / 2, Note("at D - d/2"));  // 1.25
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  // Four frames stop at 1.0, one step short of the callback.
  Frames(4, 0.25);
  EXPECT_TRUE(calls.empty());
  Step(0.25);
  EXPECT_EQ(calls, Strings{"at D - d/2"});
  EXPECT_FLOAT_EQ(Value("c"), 1);
  EXPECT_FLOAT_EQ(Value("b"), 0.5f);
}

TEST_F(SequenceTest, LaterTweensOfOnePropertyStartFromWhereEarlierOnesEnded) {
  float x = 0;
  auto moveTo = [&x](float to) {
    return To<float>([&x] { return x; }, [&x](float v) { x = v; }, to, 0.5f).SetEase(Ease::Linear);
  };
  Sequence first = NewSequence().Append(moveTo(10)).Append(moveTo(20));
  Frames(3, 0.25);
  // At 0.75 the second tween is halfway from 10 to 20. Had it taken its start value when it was
  // made, it would run from 0 and x would be 10.
  EXPECT_FLOAT_EQ(x, 15);
  // Ends the first sequence with 0.25 s left, so that it can't write x while the second one plays.
  first.Kill();

  x = 0;
  NewSequence().SetIgnoreTimeScale().Append(moveTo(10)).Append(moveTo(20));
  Step(2.0);  // both in one step: the second still starts from 10
  EXPECT_FLOAT_EQ(x, 20);
}

// A sequence without items has length 0. It still waits for a step, so callbacks added after
// NewSequence() are in place before it completes.
TEST_F(SequenceTest, EmptySequenceCompletesAtTheNextStep) {
  Sequence s = NewSequence().OnComplete(Note("complete")).OnKill(Note("kill"));
  EXPECT_TRUE(calls.empty());
  Step(0.25);
  EXPECT_EQ(calls, (Strings{"complete", "kill"}));
  EXPECT_FALSE(s.IsActive());
}

// The inner sequence fills 0.25 to 0.75 of the outer one. Its callback at its own time 0 therefore
// runs when the outer playhead reaches 0.25, and at 0.75 the inner sequence completes before the
// outer callback placed at the same time.
TEST_F(SequenceTest, NestedSequencePlaysInPlace) {
  Sequence inner = NewSequence();
  inner.AppendCallback(Note("inner cb")).Append(Lin("a", 0.5f)).OnComplete(Note("inner complete"));
  Sequence outer = NewSequence();
  outer.AppendInterval(0.25f).Append(inner).AppendCallback(Note("outer cb")).OnComplete(Note("outer complete"));
  EXPECT_FLOAT_EQ(outer.Duration(), 0.75f);
  Step(0.25);
  EXPECT_EQ(calls, Strings{"inner cb"});
  EXPECT_FLOAT_EQ(Value("a"), 0);
  Step(0.25);
  EXPECT_FLOAT_EQ(Value("a"), 0.5f);
  Step(0.25);
  EXPECT_FLOAT_EQ(Value("a"), 1);
  EXPECT_EQ(calls, (Strings{"inner cb", "inner complete", "outer cb", "outer complete"}));
}

// outer: [inner: tween t 0..1 s; callback at 0.75] then a callback at 1; tween u from 1 to 1.5.
struct Nested {
  Sequence outer, inner;
  Tween t, u;
};

class NestedSequenceTest : public SequenceTest {
 protected:
  // Makes the timeline without stepping it, so each test starts with the playhead at 0. The ids
  // let a test address a sequence by name, as with Complete("inner").
  Nested Build() {
    Nested n;
    n.t = Lin("t", 1).OnComplete(Note("t complete")).OnKill(Note("t kill"));
    n.u = Lin("u", 0.5f).OnStart(Note("u start")).OnComplete(Note("u complete")).OnKill(Note("u kill"));
    n.inner = NewSequence().SetId("inner");
    n.inner.Append(n.t).InsertCallback(0.75f, Note("inner cb")).OnComplete(Note("inner complete")).OnKill(
        Note("inner kill"));
    n.outer = NewSequence().SetId("outer");
    n.outer.Append(n.inner)
        .AppendCallback(Note("outer cb"))
        .Append(n.u)
        .OnUpdate(Note("outer update"))
        .OnComplete(Note("outer complete"))
        .OnKill(Note("outer kill"));
    return n;
  }
};

// The kill callbacks run inside Kill(), depth first: t before the inner sequence that holds it,
// then u, then the outer sequence. No complete callback runs.
TEST_F(NestedSequenceTest, KillEndsEverythingWhereItStands) {
  Nested n = Build();
  Step(0.25);
  calls.clear();
  n.outer.Kill();
  EXPECT_EQ(calls, (Strings{"t kill", "inner kill", "u kill", "outer kill"})) << "content first, then its sequence";
  EXPECT_FALSE(n.inner.IsActive());
  EXPECT_FALSE(n.t.IsActive());
  // These 2 s go well past the 1.25 s that were left, so anything still alive would show up in
  // values or calls.
  Frames(8, 0.25);
  EXPECT_FLOAT_EQ(Value("t"), 0.25f);
  EXPECT_FLOAT_EQ(Value("u"), -1);
  EXPECT_EQ(calls.size(), 4u) << "the callbacks not reached never run";
}

// Without the argument the callbacks of the content are left out, even those of u, while the outer
// sequence still reports its own update and completion. The kill callbacks run in either case.
TEST_F(NestedSequenceTest, CompleteJumpsToTheEndSkippingInnerCallbacks) {
  Nested n = Build();
  Step(0.25);
  calls.clear();
  n.outer.Complete();
  EXPECT_FLOAT_EQ(Value("t"), 1);
  EXPECT_FLOAT_EQ(Value("u"), 1) << "a tween not started yet still reaches its end";
  EXPECT_EQ(calls, (Strings{"outer update", "outer complete", "t kill", "inner kill", "u kill", "outer kill"}));
}

TEST_F(NestedSequenceTest, CompleteWithCallbacksRunsThemInTimeOrder) {
  Nested n = Build();
  Step(0.25);
  calls.clear();
  n.outer.Complete(true);
  // The playhead goes from 0.25 to 1.5 in one go: 0.75, then what falls on 1, then the end of u.
  // The kills follow the outer completion, so a nested tween that has completed is kept until its
  // sequence ends.
  EXPECT_EQ(calls, (Strings{"inner cb", "t complete", "inner complete", "outer cb", "u start", "u complete",
                            "outer update", "outer complete", "t kill", "inner kill", "u kill", "outer kill"}));
}

TEST_F(NestedSequenceTest, KillingANestedTweenLeavesTheRestPlaying) {
  Nested n = Build();
  Frames(2, 0.25);
  calls.clear();
  n.t.Kill();
  EXPECT_EQ(calls, Strings{"t kill"});
  EXPECT_TRUE(n.outer.IsActive());
  EXPECT_EQ(n.outer.Duration(), 1.5f) << "its place in the timeline stays";
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(Value("t"), 0.5f);
  // The first frame reaches 0.75 and the second 1.0. "t complete" is missing because t was killed
  // at 0.5, yet the inner sequence still completes on time.
  EXPECT_EQ(calls, (Strings{"t kill", "inner cb", "outer update", "inner complete", "outer cb", "u start",
                            "outer update"}));
  Step(0.25);
  EXPECT_FLOAT_EQ(Value("u"), 0.5f);
  Step(0.25);
  EXPECT_FLOAT_EQ(Value("u"), 1);
  EXPECT_FALSE(n.outer.IsActive());
}

TEST_F(NestedSequenceTest, CompletingANestedTweenByIdLandsItAndTakesItOut) {
  Nested n = Build();
  Step(0.25);
  calls.clear();
  // Returns how many it completed. The inner sequence lands t on 1 and is removed at once, so
  // "inner cb" at 0.75 is not heard in the frames below.
  EXPECT_EQ(Complete("inner"), 1);
  EXPECT_FLOAT_EQ(Value("t"), 1);
  EXPECT_EQ(calls, (Strings{"inner complete", "t kill", "inner kill"}));
  EXPECT_TRUE(n.outer.IsActive());
  calls.clear();
  Frames(4, 0.25);  // the outer sequence goes on: its callback at 1 s, then u
  EXPECT_EQ(calls,
            (Strings{"outer update", "outer update", "outer cb", "u start", "outer update", "outer update"}));
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
  Sequence s = NewSequence();
  s.Append(Lin("a", 0.5f)).InsertCallback(0.25f, Note("cb")).SetLoops(2, LoopType::Restart).OnStepComplete(
      Note("loop"));
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    Step(0.25);
    seen.push_back(Value("a"));
  }
  // At 0.5 the first loop ends and the value already shows the start of the second, 0 rather than
  // 1. With no loop left, the last step stays on 1.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.0f, 0.5f, 1.0f}));
  EXPECT_EQ(calls, (Strings{"cb", "loop", "cb", "loop"}));

  calls.clear();
  values.clear();
  Sequence yoyo = NewSequence();
  yoyo.Append(Lin("b", 0.5f)).InsertCallback(0.25f, Note("cb")).SetLoops(2, LoopType::Yoyo);
  seen.clear();
  for (int i = 0; i < 4; ++i) {
    Step(0.25);
    seen.push_back(Value("b"));
  }
  // The second loop runs backwards from 1 to 0 and crosses 0.25 again, this time without running
  // the callback.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));
  EXPECT_EQ(calls, Strings{"cb"}) << "callbacks run only when the playhead passes them forward";
}

TEST_F(SequenceTest, SequenceEaseWarpsItsTimeline) {
  // The ease bends the playhead of the sequence, while a stays linear and shows it directly.
  // OutQuad is 1 - (1 - t)², so 0.25 gives 1 - 0.5625 = 0.4375.
  NewSequence().Append(Lin("a", 1)).SetEase(Ease::OutQuad);
  Step(0.25);
  EXPECT_FLOAT_EQ(Value("a"), 0.4375f);
  Step(0.25);
  EXPECT_FLOAT_EQ(Value("a"), 0.75f);
}

TEST_F(SequenceTest, ATweenMadeAloneIsDrivenByTheSequenceItJoins) {
  Tween alone = Lin("a", 0.5f);
  Sequence s = NewSequence().AppendInterval(0.5f);
  s.Append(alone);
  Step(0.25);
  EXPECT_FLOAT_EQ(Value("a"), -1) << "it no longer runs on its own";
  // The playhead is at 0.75, halfway through a, which fills 0.5 to 1.
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(Value("a"), 0.5f);
  alone.Pause();  // controls of a nested tween follow its sequence
  Step(0.25);
  EXPECT_FLOAT_EQ(Value("a"), 1);
}

// A refused item leaves a warning and doesn't change the length. The log is cleared between the
// cases so that an earlier warning can't satisfy a later check.
TEST_F(SequenceTest, RefusesItemsThatWouldBreakIt) {
  Sequence s = NewSequence().Append(Lin("a", 0.5f));
  Step(0.25);
  s.Append(Lin("late", 0.5f));  // the sequence has started
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[Tween]"));
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);

  log.Clear();
  Tween running = Lin("running", 1);
  Step(0.25);
  Sequence other = NewSequence().Append(running);  // already started on its own
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[Tween]"));
  EXPECT_FLOAT_EQ(other.Duration(), 0);

  log.Clear();
  Tween t = Lin("t", 1);
  Sequence first = NewSequence().Append(t);
  Sequence second = NewSequence().Append(t);  // already in a sequence
  second.Append(second);                     // itself
  // Appending t to first is accepted silently. The two warnings come from appending t a second
  // time and from appending second to itself.
  EXPECT_EQ(log.Messages(Engine::LogType::Warning).size(), 2u);
  EXPECT_FLOAT_EQ(second.Duration(), 0);
  EXPECT_FLOAT_EQ(first.Duration(), 1);
}

TEST_F(SequenceTest, KeptSequenceRestartsAndReplaysItsCallbacks) {
  Sequence s = NewSequence().SetAutoKill(false);
  s.AppendCallback(Note("start")).Append(Lin("a", 0.5f)).OnComplete(Note("complete"));
  Frames(2, 0.25);
  EXPECT_TRUE(s.IsComplete());
  // Works because auto-kill is off, so the completed sequence is still active. The rewind writes
  // a's start value inside the call, before any step.
  s.Restart();
  EXPECT_FLOAT_EQ(Value("a"), 0) << "rewound";
  Frames(2, 0.25);
  EXPECT_EQ(calls, (Strings{"start", "complete", "start", "complete"}));
}

}  // namespace
