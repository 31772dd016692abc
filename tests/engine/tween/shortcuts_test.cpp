/*
 * Runs the shortcut functions that tween transforms and UI components and reads the property back
 * at quarter-second steps. Nearly all tweens last 1 s with a linear ease, so the expected value at
 * half time is the midpoint between start and end and can be worked out by hand. Each test creates
 * its own game objects and sets their start state before making the tweens, because that state is
 * what a shortcut starts from. Rotations are compared by their z angle, positions and scales axis
 * by axis within a tolerance.
 */
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/image.h"
#include "tests/engine/tween/tween_fixture.h"

namespace {

using Engine::Ease;
using Engine::GameObject;
using Engine::PathType;
using Engine::Quaternion;
using Engine::RotateMode;
using Engine::Transform;
using Engine::Tween;
using Engine::Vector3;
using TweenTesting::TweenTest;

class ShortcutTest : public TweenTest {
 protected:
  // Makes a new game object for each call, so tweens on one transform don't disturb another. The
  // position set is the local one, which is also the world position as long as there is no parent.
  Transform& NewTransform(Vector3 position = {}) {
    Transform& t = GameObject::Create("t").GetTransform();
    t.SetLocalPosition(position);
    return t;
  }
  // Steps to the given fraction of a 1 s tween.
  void StepTo(double seconds) {
    while (Engine::Time::GameTimeDouble() + 1e-9 < seconds) Step(0.25);
  }
};

float ZAngle(const Transform& t) { return t.LocalEulerAngles().z; }

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(ShortcutTest, PositionAndScaleShortcutsAtHalfTime) {
  // Plain function pointers are enough here, as the lambdas in the table capture nothing and get
  // their transform as an argument.
  struct Case {
    const char* name;
    Tween (*make)(Transform&);
    Vector3 (*read)(const Transform&);
    Vector3 expected;
  };
  // The transforms start at {2, 2, 0} with scale 1, and expected is the state at half time. DOMove
  // gives (2 + 10) / 2 = 6 in x, and DOScaleX gives (1 + 0) / 2 = 0.5. The single-axis shortcuts
  // must leave the other two axes at their start values.
  const Case cases[] = {
      {"DOMove", [](Transform& t) { return Engine::DOMove(t, {10, 20, 30}, 1); },
       [](const Transform& t) { return t.Position(); }, {6, 11, 15}},
      {"DOMoveX", [](Transform& t) { return Engine::DOMoveX(t, 12, 1); }, [](const Transform& t) { return t.Position(); },
       {7, 2, 0}},
      {"DOMoveY", [](Transform& t) { return Engine::DOMoveY(t, 12, 1); }, [](const Transform& t) { return t.Position(); },
       {2, 7, 0}},
      {"DOMoveZ", [](Transform& t) { return Engine::DOMoveZ(t, 12, 1); }, [](const Transform& t) { return t.Position(); },
       {2, 2, 6}},
      {"DOLocalMove", [](Transform& t) { return Engine::DOLocalMove(t, {4, 4, 4}, 1); },
       [](const Transform& t) { return t.LocalPosition(); }, {3, 3, 2}},
      {"DOLocalMoveX", [](Transform& t) { return Engine::DOLocalMoveX(t, -2, 1); },
       [](const Transform& t) { return t.LocalPosition(); }, {0, 2, 0}},
      {"DOScale", [](Transform& t) { return Engine::DOScale(t, 3.0f, 1); },
       [](const Transform& t) { return t.LocalScale(); }, {2, 2, 2}},
      {"DOScaleX", [](Transform& t) { return Engine::DOScaleX(t, 0, 1); },
       [](const Transform& t) { return t.LocalScale(); }, {0.5f, 1, 1}},
      {"DOScaleY", [](Transform& t) { return Engine::DOScaleY(t, 2, 1); },
       [](const Transform& t) { return t.LocalScale(); }, {1, 1.5f, 1}},
  };
  for (const Case& c : cases) {
    Transform& t = NewTransform({2, 2, 0});
    Tween tween = c.make(t).SetEase(Ease::Linear);
    EXPECT_TRUE(Engine::Tweening::IsTweening(t)) << c.name << ": the transform is the target";
    Step(0.25);
    Step(0.25);
    ExpectNear(c.read(t), c.expected, 1e-4f, c.name);
    // The tween is only half done. Ending it here keeps it from running on while the later cases
    // step the clock.
    tween.Kill();
  }
}

// At half time the child is at 2.5 in local space and the parent at {0, 5, 0} with scale 2, so the
// world position is 2 * 2.5 = 5 in x and 5 in y. The local tween has to write local space for both
// numbers to hold while the parent moves.
TEST_F(ShortcutTest, LocalMoveUnderAScaledParent) {
  Transform& parent = NewTransform();
  parent.SetLocalScale({2, 2, 2});
  Transform& child = NewTransform();
  child.SetParent(&parent, false);
  Engine::DOLocalMove(child, {5, 0, 0}, 1).SetEase(Ease::Linear);
  Engine::DOMove(parent, {0, 10, 0}, 1).SetEase(Ease::Linear);
  Step(0.25);
  Step(0.25);
  ExpectNear(child.LocalPosition(), {2.5f, 0, 0}, 1e-4f, "local");
  ExpectNear(child.Position(), {5, 5, 0}, 1e-4f, "world");
}


TEST_F(ShortcutTest, RotationModes) {
  Transform& shortWay = NewTransform();
  shortWay.SetLocalEulerAngles({0, 0, 350});
  // From 350 to 10 the short way is 20 degrees through 0, so half time is at 0.
  Engine::DOLocalRotateQuaternion(shortWay, Quaternion::FromEulerZ(10), 1).SetEase(Ease::Linear);

  Transform& beyond = NewTransform();
  // Takes the angle literally and turns the full 350 degrees, which puts half time at 175.
  Engine::DOLocalRotate(beyond, {0, 0, 350}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);

  Transform& fast = NewTransform();
  Engine::DOLocalRotate(fast, {0, 0, 350}, 1, RotateMode::Fast).SetEase(Ease::Linear);

  Transform& added = NewTransform();
  added.SetLocalEulerAngles({0, 0, 30});
  // Adds the turn to the rotation it finds: 30 - 180 = -150 at half time, which reads as 210, and
  // 30 - 360 at the end, which is 30 again.
  Engine::DORotate(added, {0, 0, -360}, 1, RotateMode::WorldAxisAdd).SetEase(Ease::Linear);

  Step(0.25);
  Step(0.25);
  const float z = ZAngle(shortWay);
  // The angle may read as just above 0 or just below 360, and both mean the same rotation.
  EXPECT_TRUE(std::abs(z) < 1e-2f || std::abs(z - 360) < 1e-2f) << "through 0, not through 180: " << z;
  EXPECT_NEAR(ZAngle(beyond), 175, 1e-2f);
  EXPECT_NEAR(ZAngle(fast), 355, 1e-2f) << "Fast takes the short way to 350";
  EXPECT_NEAR(ZAngle(added), 210, 1e-2f);
  Step(0.25);
  Step(0.25);
  EXPECT_NEAR(ZAngle(added), 30, 1e-2f) << "one whole turn added";
  EXPECT_NEAR(ZAngle(shortWay), 10, 1e-2f);
}

TEST_F(ShortcutTest, RotationShakeSwingsBothWaysAndEndsAtRest) {
  // Fixes the default generator, so that any draw from it is the same in each run.
  Engine::Random::Default().Seed(7);
  Transform& t = NewTransform();
  t.SetLocalEulerAngles({0, 0, 30});
  // 4 swings over 1 s: offsets at 0.25, 0.5, 0.75 s of +, -, + with fading size.
  Engine::DOShakeRotation(t, 1, {0, 0, 20}, 4, 0, true);
  std::vector<float> angles;
  for (int i = 0; i < 4; ++i) {
    Step(0.25);
    angles.push_back(ZAngle(t));
  }
  // The size fades evenly with time: 20 * (1 - 0.25) = 15, then 10, then 5, and 0 at the end,
  // where the angle is exactly the resting 30 again.
  EXPECT_NEAR(angles[0], 30 + 15, 1e-3f);
  EXPECT_NEAR(angles[1], 30 - 10, 1e-3f);
  EXPECT_NEAR(angles[2], 30 + 5, 1e-3f);
  EXPECT_NEAR(angles[3], 30, 1e-3f);
}

TEST_F(ShortcutTest, PathsAtConstantSpeed) {
  Transform& linear = NewTransform();
  // The path begins at the transform's own position, so its legs are 10 and 30 units long.
  // Progress counts distance and not waypoints: a quarter is 10 units, the corner, and half is 20
  // units, at {10, 10, 0}.
  Engine::DOPath(linear, {{10, 0, 0}, {10, 30, 0}}, 1, PathType::Linear).SetEase(Ease::Linear);
  // One cubic Bézier segment: end point, then the control points near the start and near the end.
  Transform& bezier = NewTransform();
  // The curve is symmetric about x = 5, so half its length is also its middle parameter: x = 5 and
  // y = 3/8 * 10 + 3/8 * 10 = 7.5. The quarter point has no such shortcut and gets a wider
  // tolerance.
  Engine::DOPath(bezier, {{10, 0, 0}, {0, 10, 0}, {10, 10, 0}}, 1, PathType::CubicBezier).SetEase(Ease::Linear);
  Transform& catmull = NewTransform();
  // The waypoints are evenly spaced on a line from the origin, so half the length falls on the
  // first of them.
  Engine::DOLocalPath(catmull, {{10, 0, 0}, {20, 0, 0}}, 1, PathType::CatmullRom).SetEase(Ease::Linear);

  Step(0.25);
  ExpectNear(linear.Position(), {10, 0, 0}, 1e-4f, "linear at 1/4 of its 40 units");
  // A quarter of the Bézier's length, measured finely: (1.059, 4.835); the curve parameter 0.25
  // would give (1.5625, 5.625).
  ExpectNear(bezier.Position(), {1.059f, 4.835f, 0}, 0.06f, "bezier at a quarter of its length");
  Step(0.25);
  ExpectNear(linear.Position(), {10, 10, 0}, 1e-4f, "linear at half");
  ExpectNear(bezier.Position(), {5, 7.5f, 0}, 1e-3f, "bezier at half");
  ExpectNear(catmull.LocalPosition(), {10, 0, 0}, 1e-3f, "catmull-rom passes through its waypoints");
  Step(0.25);
  Step(0.25);
  ExpectNear(linear.Position(), {10, 30, 0}, 1e-4f, "linear end");
  ExpectNear(bezier.Position(), {10, 0, 0}, 1e-4f, "bezier end");
  ExpectNear(catmull.LocalPosition(), {20, 0, 0}, 1e-4f, "catmull-rom end");
}

TEST_F(ShortcutTest, PathStartsWhereTheTransformIsWhenItStarts) {
  Transform& t = NewTransform({100, 0, 0});
  // With the delay the tween starts at 0.25, after the move below. One more step is a quarter of
  // the way from 50 to 0, which is 37.5. A start of 100, read during the call, would give 75.
  Engine::DOPath(t, {{0, 0, 0}}, 1).SetEase(Ease::Linear).SetDelay(0.25f);
  t.SetPosition({50, 0, 0});  // moved after the call, before the start
  Step(0.25);
  Step(0.25);
  ExpectNear(t.Position(), {37.5f, 0, 0}, 1e-4f, "from 50 towards 0");
}

class UiShortcutTest : public TweenTest {};

// Spreads the shortcuts over three objects, because the one-axis and alpha-only tweens need a rect
// or image of their own to show that the remaining components stay untouched.
TEST_F(UiShortcutTest, RectGroupAndGraphic) {
  GameObject& go = GameObject::Create("ui");
  auto& rect = go.ReplaceTransform<Engine::UI::RectTransform>();
  rect.SetAnchoredPosition({10, 20});
  rect.SetSizeDelta({100, 100});
  auto& group = go.AddComponent<Engine::UI::CanvasGroup>();
  auto& image = go.AddComponent<Engine::UI::Image>();
  image.SetColor({1, 0.5f, 0, 1});

  GameObject& other = GameObject::Create("other");
  auto& rectX = other.ReplaceTransform<Engine::UI::RectTransform>();
  rectX.SetAnchoredPosition({10, 20});
  auto& faded = other.AddComponent<Engine::UI::Image>();
  faded.SetColor({0.2f, 0.4f, 0.6f, 1});

  GameObject& third = GameObject::Create("third");
  auto& rectY = third.ReplaceTransform<Engine::UI::RectTransform>();
  rectY.SetAnchoredPosition({10, 20});

  Engine::DOAnchorPos(rect, {30, 40}, 1).SetEase(Ease::Linear);
  Engine::DOSizeDelta(rect, {200, 50}, 1).SetEase(Ease::Linear);
  // The alpha is not set beforehand, so the 0.5 expected at half time also relies on a new group
  // being at 1.
  Engine::DOFade(group, 0, 1).SetEase(Ease::Linear);
  Engine::DOColor(image, {0, 0.5f, 1, 0}, 1).SetEase(Ease::Linear);
  // Only x runs, from 10 to 0, so half time gives 5 while y keeps its 20. The y tween on the third
  // object mirrors this.
  Engine::DOAnchorPosX(rectX, 0, 1).SetEase(Ease::Linear);
  Engine::DOAnchorPosY(rectY, 0, 1).SetEase(Ease::Linear);
  Engine::DOFade(faded, 0, 1).SetEase(Ease::Linear);
  Step(0.25);
  Step(0.25);
  EXPECT_EQ(rect.AnchoredPosition(), (Engine::Vector2{20, 30}));
  EXPECT_EQ(rect.SizeDelta(), (Engine::Vector2{150, 75}));
  EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
  EXPECT_EQ(image.Color(), (Engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(rectX.AnchoredPosition(), (Engine::Vector2{5, 20}));
  EXPECT_EQ(rectY.AnchoredPosition(), (Engine::Vector2{10, 10}));
  EXPECT_EQ(faded.Color(), (Engine::Color{0.2f, 0.4f, 0.6f, 0.5f})) << "only the alpha fades";
}

TEST_F(UiShortcutTest, OvershootingEasesClampTheGroupAlphaOnly) {
  GameObject& go = GameObject::Create("ui");
  auto& group = go.AddComponent<Engine::UI::CanvasGroup>();
  // Starts the fade at 0 so that it rises and overshoots the upper limit of 1.
  group.SetAlpha(0);
  auto& rect = go.ReplaceTransform<Engine::UI::RectTransform>();
  Engine::DOFade(group, 1, 1).SetEase(Ease::OutBack);
  Engine::DOAnchorPosX(rect, 100, 1).SetEase(Ease::OutBack);
  Step(0.25);
  Step(0.25);
  // OutBack is about 1.0877 at half time. The group's alpha is held at 1, while the anchored
  // position follows the ease past its target to 108.77.
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
  EXPECT_NEAR(rect.AnchoredPosition().x, 108.76975f, 1e-3f);
}

}  // namespace
