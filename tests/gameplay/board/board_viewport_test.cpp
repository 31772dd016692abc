// The board's spatial queries and viewport moves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "gameplay/config/settings_assets.h"
#include "gameplay/spatial/envelope.h"
#include "tests/gameplay/board/board_test_support.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;
using Engine::Vector2;
using Engine::Vector3;
using Velmo::Gems::ShapeType;

// Screen undoes the camera's centring, so a test can name world points while the board is driven
// in pixels: world (0, 0) becomes (kWidth / 2, kHeight / 2). It holds only while the camera stays
// at the origin at one pixel per unit.
class BoardViewportTest : public Testing::BoardTest {
 protected:
  // Screen pixels of a world point (the camera looks at the origin; one pixel per unit).
  static Vector2 Screen(float x, float y) { return {x + kWidth / 2.0f, y + kHeight / 2.0f}; }
  static double Width(const Envelope& e) { return e.MaxX - e.MinX; }
  static void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }
  // The same factor goes on all three axes, and it replaces the scale that loading gave the board,
  // so expectations after this call don't depend on DefaultScale.
  void SetScale(BoardView& board, float s) { board.GetTransform().SetLocalScale({s, s, s}); }
};

// The adaptive extent grows linearly from 0 at scale 1 to the full 15 at scale 2 and is held at
// both ends: 1.5 gives half, 7.5, while 0.5 gives 0 and 3 still gives 15. Without the flag it is
// 15 at every scale tried.
TEST_F(BoardViewportTest, TouchRadiusFollowsTheZoomWithAdaptiveTouch) {
  BoardView& adaptive = LoadedBoard(Model({}), 1000, true);
  BoardView& fixed = LoadedBoard(Model({}), 1000, false);
  struct Case {
    float scale, adaptive, fixed;
  } cases[] = {{0.5f, 0, 15}, {1, 0, 15}, {1.5f, 7.5f, 15}, {2, 15, 15}, {3, 15, 15}};
  for (const Case& c : cases) {
    SetScale(adaptive, c.scale);
    SetScale(fixed, c.scale);
    EXPECT_FLOAT_EQ(adaptive.TouchExtent(), c.adaptive) << c.scale;
    EXPECT_FLOAT_EQ(fixed.TouchExtent(), c.fixed) << c.scale;
  }
}

TEST_F(BoardViewportTest, TheTouchSquareIsTakenInBoardUnits) {
  BoardView& board = LoadedBoard(Model({}), 1000);
  SetScale(board, 2);
  // At scale 2 the world point (10, 20) is board point (5, 10), and the square reaches 15 / 2 =
  // 7.5 to each side of it. That puts MinX at 5 - 7.5 = -2.5 and MinY at 10 - 7.5 = 2.5.
  const Envelope square = board.EnvelopeAt(10, 20, 15);
  EXPECT_NEAR(Width(square), 15, 1e-4) << "30 world units are 15 board units";
  EXPECT_NEAR(square.MinX, -2.5, 1e-4);
  EXPECT_NEAR(square.MinY, 2.5, 1e-4);
  // The envelope stays aligned to the board's axes, so at 45 degrees it must enclose a tilted
  // square, whose diagonal is 15 * sqrt(2), about 21.2.
  board.GetTransform().SetLocalRotation(Engine::Quaternion::FromEulerZ(45));
  EXPECT_NEAR(Width(board.EnvelopeAt(10, 20, 15)), 15 * std::sqrt(2.0), 1e-3) << "a turned board covers the turned square";
}

TEST_F(BoardViewportTest, SlotsUnderATouchComeNearestFirst) {
  // Three slots on a line, at 3, 1 and 2 slot widths from the touch, on a board of scale 1.
  std::vector<Slot> slots;
  for (float x : {-100.f, 20.f, 140.f}) slots.emplace_back(ShapeType::carre, 0.0f, 1.0f, Vector2{x, 0});
  BoardView& board = LoadedBoard(Model(slots), 800);
  ASSERT_TRUE(board.IsIndexReady());
  ASSERT_FLOAT_EQ(board.Scale(), 1);

  // World (20, 10) lies 10 units off the centre of slot 1 and more than 100 from the centres of
  // its neighbours, so exactly one slot may answer.
  const auto touched = board.GetRawSlotsAt(Screen(20, 10));
  ASSERT_EQ(touched.size(), 1u);
  EXPECT_EQ(touched[0]->Index, 1);
  EXPECT_TRUE(board.GetRawSlotsAt(Screen(400, 400)).empty());

  // The raw slots go in by index, which is not their order by distance, so the result below can
  // only come from sorting.
  const Slot* raw[] = {&board.Model()->slots[0], &board.Model()->slots[1], &board.Model()->slots[2]};
  const auto sorted = board.RawSlotsToSlots(raw, Screen(60, 0));    // distances 160, 40, 80
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0]->Index(), 1);
  EXPECT_EQ(sorted[1]->Index(), 2);
  EXPECT_EQ(sorted[2]->Index(), 0);

  // The gem goes into the slot that is neither first by index nor nearest to the touch, so a wrong
  // pick would show in the single pair.
  board.ApplyProgress({{2, GemIds(1)[0]}});
  const auto pairs = board.RawSlotsToPairs(raw, Screen(60, 0));
  ASSERT_EQ(pairs.size(), 1u) << "only slot 2 holds a gem";
  EXPECT_EQ(pairs[0].slot->Index(), 2);
  EXPECT_EQ(board.RawSlotsToSlots(raw, Screen(60, 0)).size(), 3u) << "a filled slot's view stays enabled";
  // Disabling a view drops its slot from the result even though the raw list still names it,
  // whereas holding a gem does not. It is enabled again at once so the checks that follow see all
  // three slots.
  board.GetSlotById(0).SetEnabled(false);
  EXPECT_EQ(board.RawSlotsToSlots(raw, Screen(60, 0)).size(), 2u);
  board.GetSlotById(0).SetEnabled(true);

  // The empty slot nearest to the camera, whatever the touch.
  EXPECT_EQ(board.GetClosestEmptySlot()->Index(), 1);
  // This adds to the earlier progress rather than replacing it: slot 2 keeps its gem, so now no
  // slot is empty.
  board.ApplyProgress({{0, GemIds(1)[0]}, {1, GemIds(1)[0]}});
  EXPECT_EQ(board.GetClosestEmptySlot(), nullptr);
  bool called = false;
  board.FocusEmptyEmboss(1, 0, 0, [&] { called = true; });
  EXPECT_FALSE(board.IsFocusing());
  // These 90 frames outlast the 70 in which a focus with the same arguments finishes in the next
  // test, so a late call back would be caught.
  Frames(90);
  EXPECT_FALSE(called) << "nothing to focus: no call back";
}

// Follows one focus from start to end, then checks that a second request is dropped while it runs,
// that stopping it midway frees the board for another, and that the zoom never passes its cap.
TEST_F(BoardViewportTest, FocusAnimationsFitTheRectangleAndHoldTheFocusFlag) {
  std::vector<Slot> slots{Slot(ShapeType::carre, 0, 1, {100, 50}), Slot(ShapeType::carre, 0, 1, {-200, 0})};
  BoardView& board = LoadedBoard(Model(slots), 1000);
  ASSERT_FLOAT_EQ(board.DefaultScale, 1.25f);
  ASSERT_FLOAT_EQ(board.MaxScale, 2);
  const int only[] = {0};
  board.SetFilters(only);

  bool focusingInCallback = false;
  int calls = 0;
  board.FocusEmptyEmboss(1, 0, 0, [&] {
    ++calls;
    // The flag is sampled inside the call back because it is cleared only afterwards. Code that
    // runs there still finds the board focusing, so a new focus asked for at that point can't
    // count on being accepted.
    focusingInCallback = board.IsFocusing();
  });
  EXPECT_TRUE(board.IsFocusing());
  // Adding 10 rather than 1 tells the two call backs apart: if this request ran as well, calls
  // would differ from 1 and show which one fired.
  board.FocusEmptyEmboss(1, 0, 0, [&] { calls += 10; });  // ignored while one runs
  Frames(70);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(focusingInCallback) << "the callback still sees the focus";
  EXPECT_FALSE(board.IsFocusing());
  // A 73 x 73 rectangle on an 800-unit drawing: k = 10.96, capped by MaxScale 2, times the
  // configured focus ratio (2.5 at ratio 1).
  const float ratio = BoardConfig::InstanceOrDefault()->gemFocusScaleRatio;
  // MaxScale is relative to DefaultScale, so the two are multiplied. With a ratio of 1 this is
  // 1.25 * 2 = 2.5.
  const float target = 1.25f * 2 * ratio;
  EXPECT_NEAR(board.Scale(), target, 1e-4);
  const Engine::Rect rect = board.GetSlotById(0).BoudingRect();
  // The width is still 73 after the zoom, so the rectangle is in board units and does not grow
  // with the scale.
  EXPECT_NEAR(rect.width, 73, 1e-3);
  // A board point p is drawn at position + scale * p, so bringing (100, 50) to the centre needs
  // the position -scale * (100, 50). At scale 2.5 that is (-250, -125).
  ExpectNear(board.GetTransform().LocalPosition(), {-100 * target, -50 * target, 0}, 1e-2f);

  // A focus with a turn; stopping it clears the flag so the next one runs.
  board.FocusRectOnScreen(board.GetSlotById(1).BoudingRect(), 1, 0, 90, nullptr);
  // Ten frames are well short of the focus's duration of 1, so StopFocus interrupts a running
  // animation.
  Frames(10);
  board.StopFocus();
  EXPECT_FALSE(board.IsFocusing());
  bool ran = false;
  board.ClearFilters();
  board.FocusEmptyEmboss(0.5f, 0, 0, [&] { ran = true; });
  Frames(40);
  EXPECT_TRUE(ran);

  // A zero-sized rectangle zooms to the maximum.
  board.FitRectOnScreen({0, 0, 0, 0}, 0.2f, 0, 0, nullptr);
  Frames(20);
  // The cap decides here just as it did for the 73-unit slot, so both end at the same scale.
  EXPECT_NEAR(board.Scale(), board.DefaultScale * board.MaxScale * ratio, 1e-4);
}

TEST_F(BoardViewportTest, DriftSlowsWithDampingOnRealPhysicsStepsAndTheClampStopsIt) {
  BoardView& board = LoadedBoard(Model({}), 1000);
  Engine::Rigidbody2D& body = *board.Body();
  EXPECT_EQ(body.SleepMode(), Engine::RigidbodySleepMode2D::NeverSleep);
  board.StopTransform(600, 0);
  EXPECT_FLOAT_EQ(body.Drag(), 12);
  // Using the physics step as the frame time makes each frame advance the body by one step, which
  // the exact figures below rely on.
  const float dt = Engine::Time::FixedDeltaTime();
  Frame(dt);
  // Damping divides the velocity by 1 + dt * 12 before the body moves, so the position check uses
  // the reduced velocity too. With a dt of 0.02, for example, 600 would drop to 600 / 1.24, about
  // 484.
  EXPECT_NEAR(body.Velocity().x, 600 / (1 + dt * 12), 1e-2);
  EXPECT_NEAR(board.GetTransform().LocalPosition().x, 600 / (1 + dt * 12) * dt, 1e-3);
  Frames(100, dt);
  EXPECT_LT(body.Velocity().x, 1);
  const float rest = board.GetTransform().LocalPosition().x;
  // Each step keeps a fixed fraction of the velocity, so the distances form a geometric series
  // that sums to 600 / 12 = 50 whatever the step length.
  EXPECT_NEAR(rest, 600 / 12.0f, 6) << "a damped drift goes about v / damping";

  board.ResetVelocity();
  EXPECT_EQ(body.Velocity(), Vector2(0, 0));
  EXPECT_EQ(body.Drag(), 0);

  // Pushed out of bounds: clamped at the end of the frame, and the drift stops.
  board.GetTransform().SetLocalPosition({1200, -50, 0});
  // The velocity points further out of bounds, so a clamp that corrected only the position would
  // leave the board pushing against the edge. The y of -50 is within bounds and must survive.
  board.StopTransform(300, 0);
  Frame(dt / 4);  // no fixed step in this frame
  ExpectNear(board.GetTransform().LocalPosition(), {1000, -50, 0});
  EXPECT_EQ(body.Velocity(), Vector2(0, 0));
}

TEST_F(BoardViewportTest, MovesAndTheReturnToTheRestingPose) {
  BoardView& board = LoadedBoard(Grid(4), 1000);
  // The z of 99 is dropped, so a move can't change the board's depth.
  board.Translate({30, -20, 99});
  ExpectNear(board.GetTransform().LocalPosition(), {30, -20, 0});
  // The factor multiplies the current scale, 1.25 * 2 = 2.5, and the offset from the pivot grows
  // with it: x goes from 30 to 10 + 2 * (30 - 10) = 50, y from -20 to -40.
  board.ScaleAround({10, 0, 0}, 2);
  ExpectNear(board.GetTransform().LocalPosition(), {50, -40, 0});
  EXPECT_FLOAT_EQ(board.Scale(), 2.5f);

  // A turn about a screen point leaves the board point under it where it was.
  const Vector3 pivot{80, 40, 0};
  const Vector3 local = board.GetTransform().InverseTransformPoint(pivot);
  board.RotateAround(Screen(pivot.x, pivot.y), 30);
  ExpectNear(board.GetTransform().TransformPoint(local), pivot, 1e-2f);
  EXPECT_NEAR(board.GetTransform().LocalEulerAngles().z, 30, 1e-3);

  // The settling of a pinch eases the scale about the fingers.
  const Vector3 under = board.GetTransform().InverseTransformPoint({-60, 20, 0});
  // Unlike ScaleAround, this takes the scale to end at, so the board shrinks from 2.5 to 1.5.
  board.ResetScale(Screen(-60, 20), 1.5f);
  Frames(30);
  EXPECT_NEAR(board.Scale(), 1.5f, 1e-4);
  ExpectNear(board.GetTransform().TransformPoint(under), {-60, 20, 0}, 1e-2f);

  bool done = false;
  // The board is moved, turned and scaled at this point, so one call has to undo all three before
  // it reports back.
  board.ResetTransformation([&] { done = true; });
  Frames(40);
  EXPECT_TRUE(done);
  EXPECT_NEAR(board.Scale(), board.DefaultScale, 1e-5);
  ExpectNear(board.GetTransform().LocalPosition(), {0, 0, 0});
  // An angle just under 360 counts as zero too: 359.9995 + 180 wraps to 179.9995, which leaves
  // -0.0005.
  EXPECT_NEAR(std::fmod(board.GetTransform().LocalEulerAngles().z + 180, 360) - 180, 0, 1e-3);
}

}  // namespace
