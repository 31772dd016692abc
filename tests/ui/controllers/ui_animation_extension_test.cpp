#include "ui/controllers/ui_animation_extension.h"

#include <gtest/gtest.h>

#include "engine/tween/tweening.h"
#include "tests/engine/ui/ui_test.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Velmo::UI::UIAnimationExtension;
using Velmo::UI::UIAnimationPosition;

// A screen of 400 x 2000 pixels at scale 2: a root canvas 200 x 1000 units, two pixels (world
// units) per canvas unit, centred at (200, 1000); a top inset of 44 units, a bottom one of 30.
class UIAnimationExtensionTest : public Testing::UITest {
 protected:
  UIAnimationExtensionTest() {
    Engine::Device::Current().SetResolution(400, 2000);
    Engine::Device::Current().SetInsets({88, 60, 0, 0});
    canvas = &RootCanvas();
  }
  Velmo::UI::RectFrame& Panel(Vector2 pivot, Vector2 size) {
    auto& r = MakeRect(canvas->GetTransform(), "panel", size, {10, 20});
    r.SetPivot(pivot);
    return r;
  }
  static void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
  }
  Engine::UI::Canvas* canvas = nullptr;
};

TEST_F(UIAnimationExtensionTest, NamedPlacesPutTheRectangleAgainstTheCanvasAndSafeAreaEdges) {
  auto& r = Panel({0.5f, 0.5f}, {100, 100});
  const float x = r.Position().x;  // kept by the vertical places
  const float y = r.Position().y;  // kept by the horizontal places
  const struct {
    UIAnimationPosition position;
    Vector3 expected;
  } cases[] = {
      {UIAnimationPosition::OffscreenTop, {x, 1000 + 2 * (500 + 50), 0}},
      {UIAnimationPosition::OffscreenBottom, {x, 1000 - 2 * (500 + 50), 0}},
      {UIAnimationPosition::OffscreenRight, {200 + 2 * (100 + 50), y, 0}},
      {UIAnimationPosition::OffscreenLeft, {200 - 2 * (100 + 50), y, 0}},
      {UIAnimationPosition::Top, {x, 1000 + 2 * (500 - 50), 0}},
      {UIAnimationPosition::Bottom, {x, 1000 - 2 * (500 - 50), 0}},
      {UIAnimationPosition::Right, {200 + 2 * (100 - 50), y, 0}},
      {UIAnimationPosition::Left, {200 - 2 * (100 - 50), y, 0}},
      {UIAnimationPosition::TopOfSafeArea, {x, 1000 + 2 * (500 - 44 - 50), 0}},
      {UIAnimationPosition::BottomOfSafeArea, {x, 1000 - 2 * (500 - 30 - 50), 0}},
      // The tiers: 0.33 of half the canvas from the centre (0.33 x 500 - 50 = 115 units).
      {UIAnimationPosition::TopTier, {x, 1000 + 2 * 115.0f, 0}},
      {UIAnimationPosition::BottomTier, {x, 1000 - 2 * 115.0f, 0}},
      {UIAnimationPosition::Middle, {200, 1000, 0}},
      {static_cast<UIAnimationPosition>(99), {200, 1000, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    ExpectNear(UIAnimationExtension::GetWorldPositionFor(r, c.position), c.expected);
  }
  const Vector2 anchored = UIAnimationExtension::GetAnchoredPositionAt(r, UIAnimationPosition::Top);
  EXPECT_NEAR(anchored.y, 1000 + 2 * 450, 1e-3f);
}

TEST_F(UIAnimationExtensionTest, ThePivotDecidesWhereTheRectangleLands) {
  // Middle with the pivot at the bottom-left corner: the centre moved by (-100, -50) units.
  auto& corner = Panel({0, 0}, {200, 100});
  ExpectNear(UIAnimationExtension::GetWorldPositionFor(corner, UIAnimationPosition::Middle), {0, 900, 0});
  // Off-screen at the bottom: the pivot on the canvas edge with pivot y 1, one height lower with 0.
  auto& top = Panel({0.5f, 1}, {50, 100});
  EXPECT_NEAR(UIAnimationExtension::GetWorldPositionFor(top, UIAnimationPosition::OffscreenBottom).y, 0, 1e-3f);
  auto& bottom = Panel({0.5f, 0}, {50, 100});
  EXPECT_NEAR(UIAnimationExtension::GetWorldPositionFor(bottom, UIAnimationPosition::OffscreenBottom).y, -200, 1e-3f);
  // The top edge 44 units under the canvas top for the top of the safe area.
  bottom.SetPosition(UIAnimationExtension::GetWorldPositionFor(bottom, UIAnimationPosition::TopOfSafeArea));
  Vector3 corners[4];
  bottom.GetWorldCorners(corners);
  EXPECT_NEAR(corners[1].y, 2000 - 88, 1e-3f);

  auto& orphan = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("orphan"));
  EXPECT_THROW(UIAnimationExtension::GetWorldPositionFor(orphan, UIAnimationPosition::Middle), std::logic_error);
}

TEST_F(UIAnimationExtensionTest, AnAnchorAnimationJumpsToItsStartAtOnceAndTweensToItsEnd) {
  auto& r = Panel({0.5f, 0.5f}, {100, 100});
  int completed = 0;
  Engine::Tween tween = UIAnimationExtension::CreateAnchorsAnimation({50, 60, 0}, r, {150, 260, 0}, 0.5f,
                                                                     Engine::Ease::Linear, [&] { ++completed; });
  Engine::Sequence later = Engine::Tweening::NewSequence();
  later.AppendInterval(1).Append(tween);
  ExpectNear(r.Position(), {50, 60, 0});  // already, though the sequence starts the move later
  Frames(5, 0.2);
  ExpectNear(r.Position(), {50, 60, 0});  // the interval
  Frame(0.25);
  ExpectNear(r.Position(), {100, 160, 0});
  Frames(2, 0.25);
  ExpectNear(r.Position(), {150, 260, 0});
  EXPECT_EQ(completed, 1);

  // Between named places; the tween dies with the object.
  Engine::Tween down = UIAnimationExtension::AnimateAnchor(r, UIAnimationPosition::Middle, UIAnimationPosition::OffscreenBottom,
                                                           1, Engine::Ease::Linear);
  ExpectNear(r.Position(), {200, 1000, 0});
  Frames(2, 0.25);
  EXPECT_NEAR(r.Position().y, 1000 - 0.5f * 1100, 1e-2f);
  Engine::DestroyImmediate(&r.GetGameObject());
  Frame();
  EXPECT_FALSE(down.IsActive());
}

}  // namespace
