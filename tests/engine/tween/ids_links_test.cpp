/*
 * Covers how running tweens are found and ended from outside: by id, by target, and by the life of
 * a linked GameObject. Callbacks append their names to the fixture's call list, so the tests check
 * which tweens were reached, in what order, and whether they completed or were only killed. Time
 * moves only when a test steps it, mostly by 0.25 of a one-second tween, which makes the expected
 * values plain quarters. The id and target tests come first, then those for links and destroyed
 * objects.
 */
#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "tests/engine/tween/tween_fixture.h"

namespace {

using Engine::Ease;
using Engine::GameObject;
using Engine::LinkBehaviour;
using Engine::Sequence;
using Engine::Tween;
using Engine::TweenId;
using namespace Engine::Tweening;
using TweenTesting::Strings;
using TweenTesting::TweenTest;

class IdTargetTest : public TweenTest {
 protected:
  // The tween changes nothing; it exists to leave "<name> complete" and "<name> kill" in the call
  // list. Setting another OnKill on the result replaces the one given here.
  Tween Named(const std::string& name, float duration = 1) {
    return Float(0, 1, duration, [](float) {}).OnComplete(Note(name + " complete")).OnKill(Note(name + " kill"));
  }
  // A plain struct with no engine base, used for its identity only: a tween's target need not be a
  // GameObject.
  struct Owner {
    int n = 0;
  };
  Owner hand, other;
};

TEST_F(IdTargetTest, KillByIdReachesNestedTweens) {
  Sequence bar = NewSequence().SetId("bar").OnKill(Note("bar kill"));
  bar.Append(Named("check").SetId("check")).Append(Named("second check").SetId("check"));
  Named("lone check").SetId("check");
  Named("other").SetId("other");
  Step(0.25);
  // Three tweens match: two inside the sequence and one outside it. The sequence has its own id,
  // so it is neither counted nor killed.
  EXPECT_EQ(Kill("check"), 3);
  EXPECT_EQ(calls, (Strings{"check kill", "second check kill", "lone check kill"}));
  EXPECT_TRUE(bar.IsActive()) << "the bar goes on without them";
  EXPECT_EQ(Kill("nothing has this id"), 0);
  EXPECT_TRUE(IsTweening(TweenId("other")));
}

TEST_F(IdTargetTest, KillByTargetAndIdWithoutCompletingRunsOnlyOnKill) {
  Named("a").SetTarget(hand).SetId("Hand_Click");
  Named("b").SetTarget(hand).SetId("Hand_Fade");
  Named("c").SetTarget(other).SetId("Hand_Click");
  // Target and id must both match. Tween b shares only the target and c only the id, so both live
  // on.
  EXPECT_EQ(KillTarget(hand, "Hand_Click"), 1);
  EXPECT_EQ(calls, Strings{"a kill"});
  calls.clear();
  // With true the tween is completed first and then killed, and the two callbacks run in that
  // order.
  EXPECT_EQ(KillTarget(&hand, true), 1);
  EXPECT_EQ(calls, (Strings{"b complete", "b kill"}));
  EXPECT_TRUE(IsTweening(other));
  EXPECT_FALSE(IsTweening(hand));
}

TEST_F(IdTargetTest, CompleteByIdRunsEachCompletionButNotTheInnerCallbacks) {
  // Three gems in flight, each a painting sequence with a sound placed inside it.
  int landed = 0;
  for (int i = 0; i < 3; ++i) {
    Sequence s = NewSequence().SetId("PaintingSequence").OnComplete([&] { ++landed; });
    s.Append(Float(0, 1, 1, [](float) {})).InsertCallback(0.5f, Note("sound"));
  }
  Step(0.25);
  // At 0.25 the sound at 0.5 is still ahead. Completing jumps each sequence to its end and runs
  // its own OnComplete, but skips the callback it passes over.
  EXPECT_EQ(Complete("PaintingSequence"), 3);
  EXPECT_EQ(landed, 3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(IdTargetTest, ObjectIdsAndCompleteByTarget) {
  Named("a").SetId(TweenId::Of(&hand));
  Named("b").SetTarget(other);
  // Ids and targets are looked up separately: b has this object as its target, which does not make
  // the object b's id.
  EXPECT_FALSE(IsTweening(TweenId::Of(&other)));
  EXPECT_EQ(Kill(TweenId::Of(hand)), 1);
  EXPECT_EQ(CompleteTarget(other), 1);
  EXPECT_EQ(calls, (Strings{"a kill", "b complete", "b kill"}));
}

TEST_F(IdTargetTest, PauseAndPlayByTarget) {
  float v = 0;
  Float(0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear).SetTarget(hand);
  Step(0.25);
  EXPECT_EQ(PauseTarget(hand), 1);
  EXPECT_TRUE(IsTweening(hand));
  // The second argument narrows the question to tweens that are playing, so a paused one still
  // exists but does not count.
  EXPECT_FALSE(IsTweening(hand, true)) << "paused";
  Step(0.25);
  EXPECT_FLOAT_EQ(v, 0.25f);
  PlayTarget(hand);
  Step(0.25);
  EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(IdTargetTest, KillAllWithCompletion) {
  Named("a");
  NewSequence().Append(Named("b")).OnComplete(Note("s complete"));
  // The count is 2 because b belongs to the sequence and is not counted by itself. The sequence
  // completes as a whole, so b reports its kill but not its own completion.
  EXPECT_EQ(KillAll(true), 2);
  EXPECT_EQ(calls, (Strings{"a complete", "a kill", "s complete", "b kill"}));
}

// Kills by target and id reach the tweens that carry them now, in the order of the tweens'
// making with each sequence before its content, whatever happened to the records before:
// records reused, targets and ids changed, tweens killed or completed by callbacks and steps.
TEST_F(IdTargetTest, KillsByTargetAndIdReachWhatCarriesThemNowInOrder) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    std::function<int()> kill;
    int count;  // as the kills return it
    Strings expected;
  };
  const Case cases[] = {
      {"a killed tween's record reused by a later one",
       [&] {
         // Tween c is made after a is gone and may take over its record. It must still come after
         // b, since the order follows the making and not the place in storage.
         Tween a = Named("a").SetTarget(hand);
         Named("b").SetTarget(hand);
         a.Kill();
         calls.clear();
         Named("c").SetTarget(hand);
       },
       [&] { return KillTarget(hand); }, 2, {"b kill", "c kill"}},
      {"a sequence made after a lone tween, holding one made before it",
       [&] {
         // The sequence is made third, after inner and lone. Appending inner moves it to the
         // sequence's place in the order, behind first, although it is the oldest. The sequence
         // has no target and adds nothing to the count of 3.
         Tween inner = Named("inner").SetTarget(hand);
         Named("lone").SetTarget(hand);
         NewSequence().Append(Named("first").SetTarget(hand)).Append(inner);
       },
       [&] { return KillTarget(hand); }, 3, {"lone kill", "first kill", "inner kill"}},
      {"retargeted and renamed tweens",
       [&] {
         // Each setter replaces the earlier value. Tween a ends with hand and "y", b with other
         // and "y", so the first kill finds one tween and the kill by "x" finds none.
         Named("a").SetTarget(other).SetTarget(hand).SetId("x").SetId("y");
         Named("b").SetTarget(hand).SetTarget(other).SetId("y");
       },
       [&] { return KillTarget(hand, "y") + Kill("x"); }, 1, {"a kill"}},
      {"one kill's callback kills a later match and makes a new one",
       [&] {
         // This callback stands in for the one from Named, so it has to record "a kill" itself.
         // The nested kill of c is not part of the outer result, which is why four kills are
         // recorded but only three counted.
         Named("a").SetTarget(hand).OnKill([&] {
           calls.push_back("a kill");
           Kill("c");
           Named("late").SetTarget(hand);
         });
         Named("b").SetTarget(hand);
         Named("c").SetTarget(hand).SetId("c");
       },
       // The first kill reaches a and b (c is gone when its turn comes), the second the new one.
       [&] { return KillTarget(hand) + KillTarget(hand); }, 3, {"a kill", "c kill", "b kill", "late kill"}},
      {"a tween completed by the step and its record taken again",
       [&] {
         // A duration of 0.1 ends within the 0.25 step. The old target must then find nothing,
         // even if the next tween uses the same record.
         Named("quick", 0.1f).SetTarget(hand);
         Step(0.25);
         calls.clear();
         Named("next").SetTarget(other);
       },
       [&] { return KillTarget(hand) + KillTarget(other); }, 1, {"next kill"}},
      {"a target destroyed and another object made",
       [&] {
         // The call list is not cleared in this case, so the expected list also says that no "old
         // kill" was recorded.
         GameObject& first = GameObject::Create("first");
         Named("old").SetTarget(first);
         Engine::DestroyImmediate(&first);
         Named("new").SetTarget(GameObject::Create("second"));
       },
       [&] { return KillTarget(*app.GetScene().Find("second")); }, 1, {"new kill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Tweens left by the case before record their kills here, so the list is cleared after KillAll
    // and not before it.
    KillAll();
    calls.clear();
    c.setUp();
    EXPECT_EQ(c.kill(), c.count);
    EXPECT_EQ(calls, c.expected);
  }
}

class LinkTest : public TweenTest {
 protected:
  GameObject& object = GameObject::Create("linked");
};

TEST_F(LinkTest, DestroyedObjectKillsItsTweens) {
  float v = 0;
  Tween t = Float(0, 1, 1, [&](float x) { v = x; })
                .SetEase(Ease::Linear)
                .SetLink(object)
                .OnComplete(Note("complete"))
                .OnKill(Note("kill"));
  Step(0.25);
  Engine::Destroy(object);
  // Destroy is deferred, so the tween still moves from 0.25 to 0.5 in this step. The next step
  // must leave it there, with a kill and no completion.
  Step(0.25);  // the object goes at the end of this frame
  Step(0.25);
  EXPECT_EQ(calls, Strings{"kill"});
  EXPECT_FALSE(t.IsActive());
  EXPECT_FLOAT_EQ(v, 0.5f);
}

// The two floats are the tween's value after two steps with the object inactive, and after one
// more with it active again. The last field tells whether the tween still exists at that point.
struct LinkCase {
  const char* name;
  LinkBehaviour behaviour;
  float whileInactive;
  float afterActiveAgain;
  bool alive;
};

TEST_F(LinkTest, InactiveObjectKillsOrPausesByBehaviour) {
  // The first row ends at 1 because the tween ignores the inactive object and finishes: 0.25, then
  // 0.75, then 1. It is not alive because it completed, not because the link killed it. The last
  // two rows differ only in whether activation resumes the tween.
  const LinkCase cases[] = {
      {"kill on destroy only", LinkBehaviour::KillOnDestroy, 0.75f, 1.0f, false},
      {"kill on disable", LinkBehaviour::KillOnDisable, 0.25f, 0.25f, false},
      {"pause on disable", LinkBehaviour::PauseOnDisable, 0.25f, 0.25f, true},
      {"pause, play on enable", LinkBehaviour::PauseOnDisablePlayOnEnable, 0.25f, 0.5f, true},
  };
  for (const LinkCase& c : cases) {
    GameObject& go = GameObject::Create(c.name);
    float v = 0;
    Tween t = Float(0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear).SetLink(go, c.behaviour);
    Step(0.25);
    go.SetActive(false);
    Step(0.25);
    Step(0.25);
    EXPECT_FLOAT_EQ(v, c.whileInactive) << c.name;
    go.SetActive(true);
    Step(0.25);
    EXPECT_FLOAT_EQ(v, c.afterActiveAgain) << c.name;
    EXPECT_EQ(t.IsActive(), c.alive) << c.name;
    // The setter writes to v, which ends with this pass of the loop, so a tween that is still
    // alive must not outlast it.
    t.Kill();
  }
}

TEST_F(LinkTest, TargetDestroyedDuringAStepIsNeverTouched) {
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  Engine::Transform* bt = &b.GetTransform();
  // The first tween's update destroys b at once; b's own tweens come later in the same step.
  Engine::Ref<GameObject> doomed(&b);
  Float(0, 1, 1, [](float) {}).OnUpdate([doomed] { Engine::DestroyImmediate(doomed.Get()); });
  // Neither tween has a SetLink. Losing the transform it animates is enough to end it, with OnKill
  // and without OnComplete.
  Tween move = Engine::DOMoveX(*bt, 10, 1).OnKill(Note("move kill")).OnComplete(Note("move complete"));
  Tween scale = Engine::DOScale(*bt, 2.0f, 1).OnKill(Note("scale kill"));
  Tween fine = Engine::DOMoveX(a.GetTransform(), 10, 1).SetEase(Ease::Linear);
  Step(0.25);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(scale.IsActive());
  EXPECT_EQ(calls, (Strings{"move kill", "scale kill"}));
  // The step goes on past the dead tweens to the later one: a quarter of the way to 10 is 2.5.
  EXPECT_FLOAT_EQ(a.GetTransform().Position().x, 2.5f);
  EXPECT_TRUE(fine.IsActive());
}

TEST_F(LinkTest, NestedTweenDiesWithItsOwnLink) {
  GameObject& gem = GameObject::Create("gem");
  float x = 0, y = 0;
  Sequence s = NewSequence().OnComplete(Note("complete"));
  s.Append(Float(0, 1, 1, [&](float v) { x = v; }).SetEase(Ease::Linear).SetLink(gem).OnKill(Note("x kill")));
  s.Join(Float(0, 1, 1, [&](float v) { y = v; }).SetEase(Ease::Linear));
  Step(0.25);
  Engine::DestroyImmediate(&gem);
  // With the first step this makes one full second. The linked tween stays at 0.25, while the
  // sequence keeps its length, brings y to 1 and completes.
  Frames(3, 0.25);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_FLOAT_EQ(y, 1);
  EXPECT_EQ(calls, (Strings{"x kill", "complete"}));
}

}  // namespace
