/*
 * Runs tweens frame by frame and checks the values they write, the status they report and when
 * they let go of their slot. Create puts a tween in a VelmoTweenSlot, VelmoTween::Update steps it
 * with the frame's time, and at the end or on Kill the slot empties and the completion callback
 * gets a status. TweenOwner does the stepping during Frame, so a slot outside an owner must be
 * stepped by hand.
 */
#include "ui/tween/velmo_tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/engine_test.h"

namespace {

using Velmo::UI::VelmoTween;
using Velmo::UI::VelmoTweenSlot;
using Status = VelmoTween::OnCompleteStatus;
using Ease = Velmo::UI::VelmoEases::Ease;

// Steps its tween once per frame, as the tween's owners do.
struct TweenOwner : Engine::Component {
  VelmoTweenSlot slot;
  void Update() override { VelmoTween::Update(slot); }
};

class VelmoTweenTest : public Testing::EngineTest {
 protected:
  TweenOwner& MakeOwner() { return Engine::GameObject::Create("owner").AddComponent<TweenOwner>(); }
  VelmoTween::OnComplete RecordStatus() {
    return [this](Status s) { statuses.push_back(s); };
  }
  std::vector<Status> statuses;
};

TEST_F(VelmoTweenTest, UnscaledTweenCountsAtMostATenthPerFrameAndScaledTweenStopsAtTimeScaleZero) {
  TweenOwner& unscaled = MakeOwner();
  TweenOwner& scaled = MakeOwner();
  std::vector<float> unscaledValues, scaledValues;
  std::vector<Status> scaledStatuses;
  // Each 0.5 s frame counts as 0.1 s, so the progress is 0.1 / 0.35, 0.2 / 0.35 and 0.3 / 0.35;
  // the fourth step reaches 0.4 s, past the duration, and is held at exactly 1.
  Velmo::UI::VelmoTween_AnimFloat_UnscaledDeltaTime::Create(
      unscaled.slot, 0.35f, [&](float p) { unscaledValues.push_back(p); }, RecordStatus(), Ease::Linear);
  Velmo::UI::VelmoTween_AnimFloat::Create(
      scaled.slot, 0.2f, [&](float p) { scaledValues.push_back(p); },
      [&](Status s) { scaledStatuses.push_back(s); }, Ease::Linear);
  EXPECT_TRUE(unscaledValues.empty());  // nothing moves at creation
  Engine::Time::SetTimeScale(0);

  Frames(3, 0.5);
  ASSERT_EQ(unscaledValues.size(), 3u);
  EXPECT_FLOAT_EQ(unscaledValues[0], 0.1f / 0.35f);
  EXPECT_FLOAT_EQ(unscaledValues[2], 0.3f / 0.35f);
  EXPECT_TRUE(statuses.empty());
  EXPECT_TRUE(unscaled.slot);

  Frame(0.5);
  EXPECT_EQ(unscaledValues.back(), 1.0f);
  EXPECT_EQ(statuses, std::vector<Status>{Status::EndReached});
  EXPECT_FALSE(unscaled.slot);

  // At time scale 0 the scaled tween is still stepped: four frames give four calls with progress
  // 0, and it stays in its slot.
  EXPECT_EQ(scaledValues, std::vector<float>(4, 0.0f));
  EXPECT_TRUE(scaledStatuses.empty());
  EXPECT_TRUE(scaled.slot);
}

TEST_F(VelmoTweenTest, KillLeavesTheValueOrCompletesIt) {
  TweenOwner& owner = MakeOwner();
  auto& group = owner.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  Velmo::UI::VelmoTween_AnimFadeCanvasGroup::Create(owner.slot, 0, group, 1, RecordStatus(), Ease::Linear);
  Frame(0.25);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.75f);

  // A running tween keeps going when a plain end is propagated to it.
  EXPECT_TRUE(VelmoTween::TryPropagateKill(owner.slot, Status::EndReached));
  EXPECT_TRUE(owner.slot);

  EXPECT_TRUE(VelmoTween::Kill(owner.slot, false));
  EXPECT_EQ(statuses, std::vector<Status>{Status::Killed});
  EXPECT_FLOAT_EQ(group.Alpha(), 0.75f);
  EXPECT_FALSE(owner.slot);
  EXPECT_FALSE(VelmoTween::Kill(owner.slot, true));
  EXPECT_FALSE(VelmoTween::TryPropagateKill(owner.slot, Status::Killed));
  VelmoTween::Update(owner.slot);

  // The start value is read at creation: this fade runs from 0.75 to 0.25.
  Velmo::UI::VelmoTween_AnimFadeCanvasGroup::Create(owner.slot, 0.25f, group, 1, RecordStatus(), Ease::Linear);
  // Changing alpha after creation has no effect on the path: 0.75 + (0.25 - 0.75) * 0.25 = 0.625,
  // where a start read at the first step would give 1 - 0.75 * 0.25 = 0.8125.
  group.SetAlpha(1);
  Frame(0.25);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.625f);
  EXPECT_TRUE(VelmoTween::Kill(owner.slot, true));
  EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
  EXPECT_EQ(statuses, (std::vector<Status>{Status::Killed, Status::EndReachedAndKilled}));
}

TEST_F(VelmoTweenTest, ChainedSecondHalfInheritsTheKillOfTheFirst) {
  struct Case {
    bool killFirstHalf;
    Status expected;
    float alphaAtEnd;
  };
  for (const Case c : {Case{false, Status::EndReached, 0.0f}, Case{true, Status::Killed, 0.5f}}) {
    TweenOwner& owner = MakeOwner();
    auto& group = owner.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
    group.SetAlpha(0);
    std::vector<Status> final;
    // Runs as the first half's completion callback and reuses its slot. The second fade has to be
    // created before the status is passed on, since TryPropagateKill acts on what the slot holds;
    // without that call a killed first half would still go on to fade to 0.
    auto secondHalf = [&](Status first) {
      Velmo::UI::VelmoTween_AnimFadeCanvasGroup::Create(
          owner.slot, 0, group, 0.5f, [&](Status s) { final.push_back(s); }, Ease::Linear);
      VelmoTween::TryPropagateKill(owner.slot, first);
    };
    Velmo::UI::VelmoTween_AnimFadeCanvasGroup::Create(owner.slot, 1, group, 0.5f, secondHalf, Ease::Linear);

    Frame(0.25);
    if (c.killFirstHalf) VelmoTween::Kill(owner.slot, false);
    // Uninterrupted, the first frame here ends the rise at 1, the next two run the fall to 0 and
    // the fourth finds an empty slot. After a kill at 0.5 the second half is killed as it starts,
    // so alpha stays 0.5.
    Frames(4, 0.25);
    EXPECT_EQ(final, std::vector<Status>{c.expected}) << c.killFirstHalf;
    EXPECT_FLOAT_EQ(group.Alpha(), c.alphaAtEnd) << c.killFirstHalf;
    EXPECT_FALSE(owner.slot);
  }
}

TEST_F(VelmoTweenTest, BackOutOvershootsScaleButNotColour) {
  TweenOwner& owner = MakeOwner();
  auto& rt = owner.GetGameObject().ReplaceTransform<Engine::UI::RectTransform>();
  auto& image = owner.GetGameObject().AddComponent<Engine::UI::Image>();
  VelmoTweenSlot colorSlot;
  const Engine::Color target(0.2f, 0.4f, 0.6f, 0.5f);
  Velmo::UI::VelmoTween_AnimRtScale::Create(owner.slot, rt, Engine::Vector3(0.9f, 0.9f, 0.9f), 1, nullptr,
                                            static_cast<Ease>(23));
  Velmo::UI::VelmoTween_AnimImageColor::Create(colorSlot, target, image, 1, nullptr, static_cast<Ease>(23));

  float lowestScale = 1;
  Engine::Color lowestColor = image.Color();
  for (int i = 0; i < 10; ++i) {
    Frame(0.1);
    VelmoTween::Update(colorSlot);
    lowestScale = std::min(lowestScale, rt.LocalScale().x);
    const Engine::Color c = image.Color();
    lowestColor = {std::min(lowestColor.r, c.r), std::min(lowestColor.g, c.g), std::min(lowestColor.b, c.b),
                   std::min(lowestColor.a, c.a)};
  }
  // Halfway, BackOut is at about 1.088, which takes the scale to 1 - 0.1 * 1.088 = 0.891, under
  // its target of 0.9; the colour tween must not pass its target in this way.
  EXPECT_LT(lowestScale, 0.895f);
  EXPECT_EQ(rt.LocalScale(), Engine::Vector3(0.9f, 0.9f, 0.9f));
  EXPECT_GE(lowestColor.r, target.r - 1e-6f);
  EXPECT_GE(lowestColor.g, target.g - 1e-6f);
  EXPECT_GE(lowestColor.b, target.b - 1e-6f);
  EXPECT_GE(lowestColor.a, target.a - 1e-6f);
  EXPECT_EQ(image.Color(), target);
  EXPECT_FALSE(owner.slot);
  EXPECT_FALSE(colorSlot);
}

TEST_F(VelmoTweenTest, ReplacedTweenNeverCallsBack) {
  TweenOwner& owner = MakeOwner();
  std::vector<float> values;
  std::vector<Status> replacementStatuses;
  Velmo::UI::VelmoTween_Wait_UnscaledDeltaTime::Create(owner.slot, 0.1f, RecordStatus(), Ease::Linear);
  // Replaced from inside a step of the tween being replaced.
  Velmo::UI::VelmoTween_AnimFloat::Create(
      owner.slot, 1,
      [&](float p) {
        // Create is called while this lambda's own tween is being stepped, so the replacement must
        // not disturb the running step, nor may the old tween carry on or report afterwards.
        values.push_back(p);
        Velmo::UI::VelmoTween_AnimFloat::Create(
            owner.slot, 0, [&](float q) { values.push_back(10 + q); },
            [&](Status s) { replacementStatuses.push_back(s); }, Ease::Linear);
      },
      RecordStatus(), Ease::Linear);
  EXPECT_TRUE(statuses.empty());

  Frame(0.1);  // the first step replaces the tween by one of duration 0
  EXPECT_TRUE(statuses.empty());
  Frame(0.1);  // which ends at its first step
  // 0.1 is the old tween's one step; 11 is 10 + 1, as a duration of 0 goes straight to progress 1.
  EXPECT_EQ(values, (std::vector<float>{0.1f, 11.0f}));
  EXPECT_EQ(replacementStatuses, std::vector<Status>{Status::EndReached});
  EXPECT_TRUE(statuses.empty());
  EXPECT_FALSE(owner.slot);
}

TEST_F(VelmoTweenTest, DestroyedTargetIsLeftAloneAndTheTweenStillEnds) {
  TweenOwner& owner = MakeOwner();
  auto& target = Engine::GameObject::Create("target");
  auto& group = target.AddComponent<Engine::UI::CanvasGroup>();
  Velmo::UI::VelmoTween_AnimFadeCanvasGroup::Create(owner.slot, 0, group, 0.5f, RecordStatus(), Ease::Linear);
  Frame(0.25);
  // From here on group must not be used. The tween has to notice that its target is gone, yet
  // count on to 0.5 s and report its end, so code chained to it still runs.
  Engine::DestroyImmediate(&target);
  Frames(2, 0.25);
  EXPECT_EQ(statuses, std::vector<Status>{Status::EndReached});
}

}  // namespace
