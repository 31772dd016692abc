/*
 * Checks the shake tweens: the amplitude ranges the entry points draw, the path a shake follows,
 * and the state it leaves when it completes, is replaced, is killed, loses its object, runs in a
 * sequence or has no duration. The fixture installs a scripted random source as the engine's
 * default, so amplitudes are known in advance. Transforms start at a position and rotation other
 * than zero, so a shake that resets them to zero instead of putting them back is noticed. Tests
 * move time on by running frames and collect completion callbacks in a shared list.
 */
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "foundation/util/shake_transform_extensions.h"
#include "foundation/util/transform_extensions.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Quaternion;
using Engine::Transform;
using Engine::Tween;
using Engine::Vector3;
using Velmo::Utility::Shake::ShakeTransformExtensions;
using Velmo::Utility::Shake::TransformExtensions;

// Draws the upper end of every range asked for, and remembers the ranges.
class ScriptedRandom : public Engine::Random {
 public:
  // The base class takes a seed, but the override below answers without drawing, so its value does
  // not matter here.
  ScriptedRandom() : Random(1) {}
  float Range(float a, float b) override {
    asked.emplace_back(a, b);
    return b;
  }
  std::vector<std::pair<float, float>> asked;
};

class ShakeTest : public Testing::EngineTest {
 protected:
  // The member is declared further down but is already built when the constructor's body runs. The
  // destructor takes it out of the engine again, so later tests do not draw from it.
  ShakeTest() { Engine::Random::SetDefault(random); }
  ~ShakeTest() override { Engine::Random::SetDefault(nullptr); }

  Transform& NewTransform() {
    Transform& t = Engine::GameObject::Create("shaken").GetTransform();
    t.SetLocalPosition(origin);
    t.SetLocalRotation(originRotation);
    return t;
  }
  void ExpectAtOrigin(const Transform& t, const char* when) {
    EXPECT_EQ(t.LocalPosition(), origin) << when;
    // The origin is a turn about z alone, so z and w describe the rotation completely.
    const Quaternion q = t.LocalRotation();
    EXPECT_NEAR(q.z, originRotation.z, 1e-6f) << when;
    EXPECT_NEAR(q.w, originRotation.w, 1e-6f) << when;
  }

  std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
  const Vector3 origin{1, 2, 3};
  const Quaternion originRotation = Quaternion::FromEulerZ(30);
  std::vector<std::string> calls;
};

using Ranges = std::vector<std::pair<float, float>>;

TEST_F(ShakeTest, EntryPointsDrawTheirAmplitudesInOrder) {
  struct Case {
    const char* name;
    Tween (*shake)(Transform&);
    Ranges ranges;
    float duration;
  };
  // The ranges are listed in drawing order: x amplitude, y amplitude, rotation. RoundShake still
  // makes the third draw, from 0 to 0. In DoRandomShake's arguments the duration, 0.5, sits
  // between the y range and the rotation range.
  const Case cases[] = {
      {"PlateauShake without parent", [](Transform& t) { return ShakeTransformExtensions::PlateauShake(t); },
       {{0, 4}, {0, 4}, {0, 0.2f}}, 0.4f},
      {"Shake scale 2", [](Transform& t) { return TransformExtensions::Shake(t, 0.3f, 2); },
       {{0, 1}, {0, 1}, {0.1f, 0.4f}}, 0.3f},
      {"RoundShake", [](Transform& t) { return TransformExtensions::RoundShake(t); }, {{2.5f, 5}, {2.5f, 5}, {0, 0}},
       0.4f},
      {"DoRandomShake", [](Transform& t) { return TransformExtensions::DoRandomShake(t, false, 1, 2, 3, 4, 0.5f, 5, 6); },
       {{1, 2}, {3, 4}, {5, 6}}, 0.5f},
  };
  for (const Case& c : cases) {
    random->asked.clear();
    Transform& t = NewTransform();
    Tween tween = c.shake(t);
    EXPECT_EQ(random->asked, c.ranges) << c.name;
    EXPECT_FLOAT_EQ(tween.Duration(), c.duration) << c.name;
    EXPECT_TRUE(Engine::Tweening::IsTweening(t)) << c.name << ": the transform is the target";
    // A count of 1 shows that the tween carries the id "Shake" and that the call started just one
    // on this transform.
    EXPECT_EQ(Engine::Tweening::KillTarget(t, "Shake"), 1) << c.name;
  }

  // The plateau shake measures its amplitude in the parent's space.
  random->asked.clear();
  Transform& parent = NewTransform();
  // The upper limit of 4 is divided by the parent's scale, giving 4 / 2 = 2 for x and 4 / 4 = 1
  // for y. The rotation range stays as it was.
  parent.SetLocalScale({2, 4, 1});
  Transform& child = NewTransform();
  child.SetParent(&parent, false);
  ShakeTransformExtensions::PlateauShake(child);
  EXPECT_EQ(random->asked, (Ranges{{0, 2}, {0, 1}, {0, 0.2f}}));
}

// The shake's formula at a value t of its tween.
Vector3 ExpectedPosition(Vector3 o, bool reverse, float tX, float tY, float f, float t) {
  // The swing fades out from full to nothing, or grows from nothing in reverse. With f = 5π a
  // reversed shake is still at full swing at t = 1, with y off by -tY, so the return to the origin
  // cannot come from the formula.
  const float c = reverse ? t : 1 - t;
  return {o.x + std::sin(f * t) * tX * c, o.y + std::cos(f * t) * tY * c, 0};
}

TEST_F(ShakeTest, FollowsTheFormulaAndEndsAtTheOrigin) {
  for (bool reverse : {false, true}) {
    Transform& t = NewTransform();
    const float f = 2 * Engine::Mathf::PI / 0.4f;  // 2.5 periods over the tween's 0..1
    TransformExtensions::DoShake(t, reverse, 0.5f, 0.3f, 0.4f, 0.2f, 1, [&] { calls.push_back("done"); });
    // Each 0.1 s frame is a quarter of the 0.4 s tween, and t is expected to advance linearly,
    // hence these three values.
    for (float value : {0.25f, 0.5f, 0.75f}) {
      Frame(0.1);
      const Vector3 p = t.LocalPosition();
      const Vector3 e = ExpectedPosition(origin, reverse, 0.5f, 0.3f, f, value);
      EXPECT_NEAR(p.x, e.x, 1e-5f) << "t=" << value << " reverse=" << reverse;
      EXPECT_NEAR(p.y, e.y, 1e-5f) << "t=" << value << " reverse=" << reverse;
      EXPECT_EQ(p.z, 0) << "z is held at 0 while shaking";
      const float c = reverse ? value : 1 - value;
      Quaternion q = originRotation;
      // The wobble is added to the raw z component and the quaternion is then normalised; 0.2 is
      // therefore not an angle.
      q.z += std::cos(f * value) * c * 0.2f;
      q = q.Normalized();
      EXPECT_NEAR(t.LocalRotation().z, q.z, 1e-5f);
      EXPECT_NEAR(t.LocalRotation().w, q.w, 1e-5f);
    }
    if (!reverse) {
      // A literal that does not depend on the helper above: sin(3.75π) is -0.7071, so x is 1 -
      // 0.0884.
      EXPECT_NEAR(t.LocalPosition().x, 0.911612f, 1e-5f) << "1 + sin(3.75π)·0.5·0.25";
    }
    Frame(0.1);
    ExpectAtOrigin(t, "after the end");
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    calls.clear();
  }
}

TEST_F(ShakeTest, ANewShakeCompletesTheRunningOneFirst) {
  Transform& t = NewTransform();
  Tween first = TransformExtensions::RoundShake(t, 0.4f, [&] { calls.push_back("first"); });
  Frame(0.1);
  // Were the transform still at its origin here, the check after the second start would prove
  // nothing.
  ASSERT_NE(t.LocalPosition(), origin);
  TransformExtensions::RoundShake(t, 0.4f, [&] { calls.push_back("second"); });
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_FALSE(first.IsActive());
  ExpectAtOrigin(t, "the first shake put it back before the second read its origin");
  Frames(4, 0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  ExpectAtOrigin(t, "after the second shake");
}

TEST_F(ShakeTest, KilledShakePutsTheTransformBack) {
  Transform& t = NewTransform();
  TransformExtensions::Shake(t, 0.4f, 1, [&] { calls.push_back("callback"); });
  Frame(0.1);
  // Kills by id, without naming the transform. The position has to be restored on this path as
  // well, not only on completion.
  Engine::Tweening::Kill("Shake");
  ExpectAtOrigin(t, "after the kill");
  EXPECT_TRUE(calls.empty()) << "no completion, no callback";
}

TEST_F(ShakeTest, DestroyedTransformIsLeftAlone) {
  Transform& t = NewTransform();
  Tween shake = TransformExtensions::Shake(t);
  Frame(0.1);
  Engine::DestroyImmediate(&t.GetGameObject());
  // Runs past the shake's end. From here on t refers to a destroyed object, so only the tween's
  // handle may be asked.
  Frames(5, 0.1);
  EXPECT_FALSE(shake.IsActive());
}

TEST_F(ShakeTest, ShakeInsideASequenceDoesNotPullTheTransformBackLater) {
  Transform& t = NewTransform();
  Engine::Sequence s = Engine::Tweening::NewSequence();
  // The shake takes the first 0.2 s and the move the next 0.2 s. If the shake restored its origin
  // when the whole sequence ends, x would be back at 1.
  s.Append(TransformExtensions::Shake(t, 0.2f)).Append(Engine::DOLocalMoveX(t, 10, 0.2f));
  Frames(4, 0.1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 10) << "where the move took it";
}

TEST_F(ShakeTest, ShakeWithoutDurationEndsCleanly) {
  Transform& t = NewTransform();
  // Dividing 2π by this duration, as f is worked out in the formula test, would give infinity and
  // no usable sine, yet the shake must still end at the origin and call back.
  TransformExtensions::DoShake(t, false, 0.5f, 0.5f, 0, 0.2f, 1, [&] { calls.push_back("done"); });
  Frame(0.1);
  ExpectAtOrigin(t, "after a zero-length shake");
  EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

}  // namespace
