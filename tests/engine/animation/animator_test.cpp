// The animator: clips applied to parts by path, states with loops, transitions on triggers and
// exit times, state info, events relayed to the object's receivers, steady frames.
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Engine;

// Being a component on the animator's own object is what makes it a receiver; it keeps names in
// arrival order, so a test can check both the count and the order of events.
struct EventLog : Component, AnimationEventReceiver {
  std::vector<std::string> names;
  void OnAnimationEvent(const AnimationEvent& e) override { names.push_back(e.functionName); }
};

// "Idle" loops a 1 s clip moving body/arm along x from 0 to 10; "React" (0.5 s, once) fades
// the arm's colour and returns to Idle at its end.
std::shared_ptr<AnimatorController> CharacterController() {
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "idle";
  idle->length = 1;
  idle->curves.push_back({"body/arm", AnimatedProperty::PositionX, AnimationCurve::Linear({{0, 0}, {1, 10}})});
  idle->events.push_back({0, "Start"});
  idle->events.push_back({0.5f, "Half"});
  auto react = std::make_shared<AnimationClip>();
  react->name = "react";
  react->length = 0.5f;
  react->curves.push_back({"body/arm", AnimatedProperty::ColorA, AnimationCurve::Linear({{0, 1}, {0.5f, 0}})});
  react->curves.push_back({"body", AnimatedProperty::Active, AnimationCurve::Constant({{0, 1}})});
  // No object in the fixture has this path, so playing React also covers a curve without a target.
  react->curves.push_back({"missing/part", AnimatedProperty::ScaleX, AnimationCurve::Linear({{0, 2}})});
  auto controller = std::make_shared<AnimatorController>();
  controller->states = {{"Idle", idle, true, 1}, {"React", react, false, 1}};
  // States are named by their index in the list above, so reordering that list would redirect both
  // transitions. The first leads from any state to React on its trigger; the second needs no
  // trigger and leaves React for Idle at normalised time 1, which is 0.5 s into the clip.
  controller->transitions = {{AnimatorTransition::kAnyState, 1, "React", false, 1},
                             {1, 0, "", true, 1}};
  return controller;
}

class AnimatorTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    auto& root = GameObject::Create("character");
    auto& body = GameObject::Create("body", &root.GetTransform());
    arm = &GameObject::Create("arm", &body.GetTransform()).AddComponent<SpriteRenderer>();
    log = &root.AddComponent<EventLog>();
    animator = &root.AddComponent<Animator>();
    // The controller comes last because setting it enters Idle at once: the first pose is applied
    // and the event at 0 fires, so the parts and the log must already be in place.
    animator->SetController(CharacterController());
  }
  float ArmX() const { return arm->GetTransform().LocalPosition().x; }

  SpriteRenderer* arm = nullptr;
  EventLog* log = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, DefaultStateLoopsItsClipOnGameTime) {
  Frame(0.25);
  EXPECT_NEAR(ArmX(), 2.5f, 1e-4f);
  Frames(5, 0.25);  // 1.5 s in all
  EXPECT_NEAR(ArmX(), 5, 1e-4f) << "the loop starts over";
  auto info = animator->GetCurrentAnimatorStateInfo(0);
  // Normalised time counts whole loops instead of wrapping: 1.5 is one full cycle and half of the
  // next, and the pose uses the fraction, 0.5 of the way to 10.
  EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-4f);
  EXPECT_TRUE(info.loop);
  EXPECT_EQ(info.length, 1);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_TRUE(info.IsName("Base Layer.Idle"));
  EXPECT_EQ(info.fullPathHash, AnimatorStringToHash("Base Layer.Idle"));
  EXPECT_FALSE(info.IsName("React"));
}

TEST_F(AnimatorTest, TriggerTakesTheTransitionOnceAndExitTimeReturns) {
  Frame(0.25);
  animator->SetTrigger("React");
  EXPECT_TRUE(animator->GetTrigger("React"));
  // The frame that takes the transition leaves React at its start. Had it also advanced by 0.25 s,
  // alpha would already be 0.5 instead of 1.
  Frame(0.25);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("React"));
  EXPECT_FALSE(animator->GetTrigger("React")) << "taking the transition consumes the trigger";
  EXPECT_FLOAT_EQ(arm->GetColor().a, 1);
  Frame(0.25);
  EXPECT_NEAR(arm->GetColor().a, 0.5f, 1e-4f);
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo().loop);
  Frame(0.3);  // past the clip's end (0.55 s): back to Idle from its start
  auto info = animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("Idle"));
  // The 0.05 s by which React overran its end is not carried into Idle, which would otherwise
  // stand at 0.05 with the arm at 0.5.
  EXPECT_EQ(info.normalizedTime, 0);
  EXPECT_NEAR(ArmX(), 0, 1e-4f);
}

TEST_F(AnimatorTest, ResetTriggerRebindAndPlay) {
  animator->SetTrigger("React");
  animator->ResetTrigger("React");
  Frame(0.25);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle")) << "a reset trigger is not taken";

  // The start is given as a fraction of the clip: 0.5 of 0.5 s is 0.25 s, where alpha has fallen
  // from 1 to 0.5. No frame runs before the checks.
  animator->Play("React", 0, 0.5f);
  auto info = animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("React"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_NEAR(arm->GetColor().a, 0.5f, 1e-4f) << "Play applies the clip at once";

  animator->Play("Nowhere");  // logged, nothing changes
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("React"));

  animator->SetTrigger("React");
  // Rebinding drops the pending trigger as well as the state; a trigger that survived would send
  // the animator back to React on its next step.
  animator->Rebind();
  EXPECT_FALSE(animator->GetTrigger("React"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0);
}

TEST_F(AnimatorTest, EventsReachTheObjectsReceiversOncePerCyclePassed) {
  EXPECT_EQ(log->names, (std::vector<std::string>{"Start"})) << "an event at 0 fires on entering";
  Frames(3, 0.25);
  EXPECT_EQ(log->names, (std::vector<std::string>{"Start", "Half"}));
  // One long step crosses two events and reports both in time order, Start at 1.0 and Half at 1.5,
  // though the loop wraps in between.
  animator->Step(1.0f);  // 0.75 -> 1.75: the next cycle's start and half
  EXPECT_EQ(log->names, (std::vector<std::string>{"Start", "Half", "Start", "Half"}));
}

TEST_F(AnimatorTest, SpriteSwapsAndStillPartsAfterDisabling) {
  // The two sprites are built from equal arguments, so the checks tell them apart by identity.
  auto a = Sprite::Create(nullptr, {0, 0, 1, 1}), b = Sprite::Create(nullptr, {0, 0, 1, 1});
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 1;
  clip->sprites.push_back({"body/arm", {{0, a}, {0.5f, b}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->states = {{"Blink", clip, true, 1}};
  animator->SetController(controller);
  EXPECT_EQ(arm->GetSprite(), a);
  Frames(2, 0.3);
  EXPECT_EQ(arm->GetSprite(), b);
  animator->SetEnabled(false);
  // Had the animator kept stepping, time would reach 1.2, wrap to 0.2 and show the first sprite
  // again, so the second sprite proves that it stood still.
  Frames(2, 0.3);
  EXPECT_EQ(arm->GetSprite(), b) << "a disabled animator does not step";
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.6f, 1e-4f);
}

TEST_F(AnimatorTest, SteadyFramesAllocateNothing) {
  Frames(3, 0.3);
  // The warm-up passes through both states: the next frame enters React, and two more of 0.3 s run
  // past its 0.5 s and return to Idle. Storage that grows on first use has then grown before
  // counting starts.
  animator->SetTrigger("React");
  Frames(3, 0.3);
  // The log is the test's own storage; its growth during the loop would be counted against the
  // animator.
  log->names.reserve(100);
  Testing::AllocationCounter counter;
  for (int i = 0; i < 20; ++i) {
    animator->Step(0.2f);
    // A trigger every fifth step keeps transitions inside the measured loop. React is entered on
    // the next step and is left after three more of 0.2 s, so Idle is back before the next
    // trigger.
    if (i % 5 == 0) animator->SetTrigger("React");
    (void)animator->GetCurrentAnimatorStateInfo();
  }
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace

namespace {

TEST_F(AnimatorTest, JumpToNormalizedTimeStaysInTheCurrentState) {
  Frame(0.25);
  animator->JumpToNormalizedTime(0.8f);
  EXPECT_NEAR(ArmX(), 8, 1e-4f) << "applied at once";
  auto info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_NEAR(info.normalizedTime, 0.8f, 1e-4f);
  // Time goes on from the jump, 0.8 + 0.1, and not from the 0.25 reached before it.
  Frame(0.1);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.9f, 1e-4f);
}

}  // namespace
