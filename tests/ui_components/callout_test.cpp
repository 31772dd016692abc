// Callouts on real Box2D steps: the manager's queue, the release rules and speeds, the spring's
// distance, the layout, what a destroyed balloon takes with it, and the flight of a loose one.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/hinge_joint2d.h"
#include "tests/ui_components/component_test.h"
#include "ui_components/controls/callout.h"
#include "ui_components/controls/callout_manager.h"

namespace {

using namespace Velmo::Components;
using Engine::Rigidbody2D;
using Engine::Vector2;

class CalloutTest : public Testing::ComponentTest {
 protected:
  static constexpr float kDt = 0.02f;
  CalloutTest() {
    Engine::Time::SetFixedDeltaTime(kDt);
    Engine::GameObject::Create("Callouts").AddComponent<CalloutManager>();
  }
  // Frames of one fixed step each.
  void Steps(int n) { Frames(n, kDt); }
  Rigidbody2D& Body(const char* name, Vector2 at) {
    auto& go = Engine::GameObject::Create(name);
    go.GetTransform().SetPosition({at.x, at.y, 0});
    auto& body = go.AddComponent<Rigidbody2D>();
    body.SetBodyType(Engine::RigidbodyType2D::Kinematic);
    return body;
  }
  Callout& On(Rigidbody2D& body, std::shared_ptr<CalloutSettings> settings = nullptr, float offset = 10) {
    Callout* callout = nullptr;
    EXPECT_TRUE(Callout::TryCreateOn(body, offset, callout, "", std::move(settings)));
    callout->SetText("Great!");
    return *callout;
  }
  static std::shared_ptr<CalloutSettings> Persistent() {
    auto settings = std::make_shared<CalloutSettings>();
    settings->IsPersistent = true;
    return settings;
  }
  // The string's ends: on the linked body and on the balloon, in world units.
  static float StringLength(Callout& c, Rigidbody2D& body, float offset) {
    const Vector2 balloon = c._balloonRigidbody->Position() + c.AnchorLocalPosition();
    return Vector2::Distance(balloon, body.Position() + Vector2{0, offset});
  }
};

TEST_F(CalloutTest, OneQueuedBalloonPerBodyAndTheOldestMakesRoom) {
  Rigidbody2D& a = Body("a", {50, 100});
  Callout& first = On(a);
  Callout* again = nullptr;
  EXPECT_FALSE(Callout::TryCreateOn(a, 10, again));
  EXPECT_EQ(again, &first);
  EXPECT_EQ(first.GetTransform().Position().y, 100 + 20 + 2 * 10);  // spring length and twice the offset above

  // Balloons outside the queue are never found: several hang on one body.
  auto unqueued = std::make_shared<CalloutSettings>();
  unqueued->IsInQueue = false;
  Rigidbody2D& b = Body("b", {150, 100});
  Callout& free1 = On(b, unqueued);
  Callout& free2 = On(b, unqueued);
  EXPECT_NE(&free1, &free2);
  EXPECT_EQ(CalloutManager::FindCalloutDisplayedOn(&b), nullptr);

  // With the default maximum of 2, a third queued balloon releases the oldest quickly.
  Callout& second = On(Body("c", {250, 100}));
  EXPECT_TRUE(first.IsAnchored());
  On(Body("d", {350, 100}));
  EXPECT_FALSE(first.IsAnchored());
  EXPECT_FLOAT_EQ(first.UpSpeed(), 40);  // the lift doubled
  EXPECT_TRUE(second.IsAnchored());
  EXPECT_EQ(CalloutManager::Instance()->QueuedCallouts().size(), 2u);
  EXPECT_EQ(CalloutManager::Instance()->ActiveCallouts().size(), 3u);
  EXPECT_EQ(CalloutManager::FindCalloutDisplayedOn(&a), nullptr);  // no longer queued
}

TEST_F(CalloutTest, TheSpringHoldsTheBalloonAboveItsBody) {
  Rigidbody2D& body = Body("gem", {100, 100});
  Callout& callout = On(body, Persistent());
  Steps(150);
  ASSERT_TRUE(callout.IsAnchored());
  const float length = StringLength(callout, body, 10);
  EXPECT_GT(length, 19);  // the spring's rest length, stretched a little by the lift
  EXPECT_LT(length, 26);
  EXPECT_NEAR(callout._balloonRigidbody->Position().x, 100, 1);  // straight above
  EXPECT_GT(callout._balloonRigidbody->Position().y, 110);

  // The body moves: the balloon follows it on its string.
  body.SetVelocity({60, 0});
  Steps(100);
  body.SetVelocity({0, 0});
  Steps(150);
  // Nothing damps its sway, but it hangs within its string, above the body.
  EXPECT_NEAR(callout._balloonRigidbody->Position().x, body.Position().x, 20);
  EXPECT_GT(callout._balloonRigidbody->Position().y, body.Position().y);
  EXPECT_TRUE(callout.IsAnchored());
}

TEST_F(CalloutTest, ReleaseRulesAndSpeeds) {
  Rigidbody2D& body = Body("gem", {100, 100});
  Callout& timed = On(body);
  Callout& persistent = On(Body("gem2", {300, 100}), Persistent());
  Steps(140);
  EXPECT_TRUE(timed.IsAnchored());
  Steps(20);  // past 3 s
  EXPECT_FALSE(timed.IsAnchored());
  EXPECT_FLOAT_EQ(timed.UpSpeed(), 20);  // not quick
  EXPECT_TRUE(persistent.IsAnchored());
  const float lifeTime = timed.LifeTime();
  timed.ResetReleaseTime();  // loose: nothing
  EXPECT_FLOAT_EQ(timed.LifeTime(), lifeTime);

  // Shaken faster than 250 units per second, even a persistent balloon breaks loose, keeping
  // 250 at most; the same for a spin above 500 degrees per second.
  float speedAtRelease = 0;
  persistent.OnRelease += [&] { speedAtRelease = persistent._balloonRigidbody->Velocity().Magnitude(); };
  persistent._balloonRigidbody->SetVelocity({300, 400});
  Steps(1);
  EXPECT_FALSE(persistent.IsAnchored());
  EXPECT_NEAR(speedAtRelease, 250, 1e-2);
  EXPECT_EQ(persistent.SpringJoint(), nullptr);

  Callout& spun = On(Body("gem3", {500, 100}), Persistent());
  Steps(5);
  spun._balloonRigidbody->SetAngularVelocity(-900);
  Steps(1);
  EXPECT_FALSE(spun.IsAnchored());
  EXPECT_GE(spun._balloonRigidbody->AngularVelocity(), -500.5f);

  // A balloon whose body is gone breaks loose at its next step.
  Rigidbody2D& doomed = Body("doomed", {700, 100});
  Callout& orphan = On(doomed, Persistent());
  Steps(2);
  Engine::Destroy(&doomed.GetGameObject());
  Steps(2);
  EXPECT_FALSE(orphan.IsAnchored());
}

TEST_F(CalloutTest, LayoutOfTheTitleAndSubTitle) {
  Callout& callout = On(Body("gem", {100, 100}), Persistent());
  Frame();
  auto& container = callout._textCanvas->GetRectTransform();
  const float title = callout._title->GetPreferredValues(1e6f, 1e6f).y;
  EXPECT_NEAR(container.Size().y, title, 1e-3);  // without a sub-title, the title alone
  EXPECT_FALSE(callout._subTitleBackground->GetGameObject().ActiveSelf());
  EXPECT_NEAR(callout.AnchorLocalPosition().y, -title / 2, 1e-3);

  callout.SetSubText("+3 gems");
  callout.SetFontRatio(2);
  Frame();
  callout.SetText("Great!!");
  Frame();  // a second layout at the same ratio
  EXPECT_FLOAT_EQ(callout._subTitle->FontSize(), 22);  // the template's 11, doubled once
  EXPECT_FLOAT_EQ(callout._title->FontSize(), 30);
  const float sub = callout._subTitle->GetPreferredValues(1e6f, 1e6f).y;
  EXPECT_NEAR(container.Size().y, sub + 3 + callout._title->GetPreferredValues(1e6f, 1e6f).y, 1e-3);
  EXPECT_NEAR(Velmo::UI::Extensions::Height(callout._titleBackground->GetRectTransform()),
              1.25f * Velmo::UI::Extensions::Height(callout._title->GetRectTransform()), 1e-3);
}

TEST_F(CalloutTest, ADestroyedBalloonTakesOnlyWhatItMade) {
  Rigidbody2D& body = Body("gem", {100, 100});
  auto& hinge = body.GetGameObject().AddComponent<Engine::HingeJoint2D>();
  hinge.SetConnectedBody(&Body("arm", {120, 100}));
  Callout& callout = On(body);
  Steps(2);
  Engine::Destroy(&callout.GetGameObject());
  Steps(2);
  EXPECT_TRUE(hinge.HasJoint());  // the body's own joint stays
  EXPECT_TRUE(CalloutManager::Instance()->ActiveCallouts().empty());

  Engine::Transform& parent = Engine::GameObject::Create("Board").GetTransform();
  Callout& anchored = Callout::CreateAnchoredCallout(parent, {200, 50});
  Steps(1);
  EXPECT_NE(parent.Find("CalloutAnchor"), nullptr);
  EXPECT_TRUE(anchored.IsAnchored());
  Engine::Destroy(&anchored.GetGameObject());
  Steps(1);
  EXPECT_EQ(parent.Find("CalloutAnchor"), nullptr);
}

TEST_F(CalloutTest, ALooseBalloonPullsItsStringInFadesAndFliesAway) {
  Callout& callout = On(Body("gem", {100, 100}));
  Steps(20);
  EXPECT_FLOAT_EQ(callout._coloredRenderers.front()->GetColor().a, 1);  // faded in
  Engine::Ref<Callout> ref(&callout);
  callout.Release(true);
  Steps(30);
  ASSERT_TRUE(ref);
  for (const auto& piece : callout._linkComponents) {
    const Engine::Vector3 p = piece->LocalPosition();
    EXPECT_NEAR(Vector2::Distance({p.x, p.y}, callout.AnchorLocalPosition()), 0, 1e-3);
  }
  EXPECT_LT(callout._coloredRenderers.front()->GetColor().a, 1);
  Steps(200);  // above the screen's 400 units
  EXPECT_FALSE(ref);
}

TEST_F(CalloutTest, AnUnknownAppearanceWarnsAndShowsNothing) {
  auto settings = std::make_shared<CalloutSettings>();
  settings->Animation = static_cast<CalloutSettings::AnimationType>(7);
  Callout& callout = On(Body("gem", {100, 100}), settings);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Animation '7' has been launch but has not be implemented yet"));
  EXPECT_FLOAT_EQ(callout._containerCanvasGroup->Alpha(), 1);  // untouched
  callout.BumpBalloonScale(0.2f, 0.5f);
  Frames(2);
  EXPECT_GT(callout._containerCanvasGroup->GetTransform().LocalScale().x, 1.2f);
  Frames(15);
  EXPECT_FLOAT_EQ(callout._containerCanvasGroup->GetTransform().LocalScale().x, 1);
}

}  // namespace
