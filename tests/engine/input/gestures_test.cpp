/*
 * Feeds scripted presses, moves, releases and wheel turns to the shared Input and checks what five
 * gesture recognizers report. Input events take effect as frames run; the recognizers then raise
 * StateUpdated, and the fixture stores each report in a list that the tests count and search.
 * Distances are in pixels at a fixed density, so they convert directly to the recognizers'
 * thresholds in centimetres. Many results depend on which pairs of recognizers the fixture lets
 * run together.
 */
#include "engine/input/gestures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/gesture_recognizers.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::GestureRecognizer;
using Engine::GestureState;
using Engine::Input;
using Engine::Vector2;

// At 254 dpi one centimetre is 100 pixels.
constexpr float kDpi = 254;

// One report, copied while the callback runs, because the recognizer's own values change with
// later frames.
struct Record {
  std::string name;
  GestureState state;
  Vector2 focus, distance, delta;
  int touches;
};

// Registers the recognizers and logs their reports. Tests clear records between phases so that a
// count covers one gesture alone.
class GesturesTest : public Testing::EngineTest {
 protected:
  GesturesTest() {
    Engine::Device::Current().SetDpi(kDpi);
    for (auto r : std::initializer_list<std::pair<const char*, GestureRecognizer*>>{
             {"tap", &tap}, {"long", &longPress}, {"pan", &pan}, {"scale", &scale}, {"rotate", &rotate}}) {
      // The name is copied into the handler as a string, since the loop variable r is gone by the
      // time a report arrives.
      r.second->StateUpdated += [this, name = std::string(r.first)](GestureRecognizer& g) {
        records.push_back({name, g.State(), g.FocusPosition(), g.DistanceSinceStart(), g.DeltaSinceLastUpdate(),
                           g.TouchCount()});
        // The handler receives the base type, so the name tells which concrete recognizer to read.
        // Readings are kept for Executing alone; what was used up before Began is not in them.
        if (name == "scale" && g.State() == GestureState::Executing) multipliers.push_back(scale.ScaleMultiplier());
        if (name == "rotate" && g.State() == GestureState::Executing) turns.push_back(rotate.RotationDelta());
      };
    }
    // The game's table: long press + pan, pan + scale + rotation.
    longPress.SetMovementThreshold(0.1f);
    // 0.1 cm is 10 pixels at this density.
    pan.SetMovementThreshold(0.1f);
    scale.SetMovementThreshold(0.1f);
    // Pairs not listed here exclude each other: the long press with scale or rotate, and the tap
    // with any of the others.
    longPress.AllowSimultaneous(pan);
    pan.AllowSimultaneous(scale);
    pan.AllowSimultaneous(rotate);
    scale.AllowSimultaneous(rotate);
    for (GestureRecognizer* r : std::initializer_list<GestureRecognizer*>{&tap, &longPress, &pan, &scale, &rotate})
      gestures.AddGesture(*r);
  }

  // Keeps the order of the reports and any repeats, so comparing the whole list also shows that no
  // other recognizer reached the state.
  std::vector<std::string> Names(GestureState state) const {
    std::vector<std::string> out;
    for (const auto& r : records)
      if (r.state == state) out.push_back(r.name);
    return out;
  }
  int Count(const std::string& name, GestureState state) const {
    int n = 0;
    for (const auto& r : records) n += r.name == name && r.state == state;
    return n;
  }
  // One finger from a to b in `frames` equal moves, then lifted.
  void Drag(Vector2 a, Vector2 b, int frames, std::int64_t source = 0) {
    input.Press(source, a);
    Frame();
    for (int i = 1; i <= frames; ++i) {
      // The last step has a factor of 1 and lands exactly on b. From {100, 100} to {400, 200} in
      // 10 frames, each step is 30 by 10 pixels.
      input.Move(source, Vector2::Lerp(a, b, static_cast<float>(i) / frames));
      Frame();
    }
    // The first frame after the lift shows the touch as ended; the second lets it leave the input
    // before another gesture starts.
    input.Release(source, b);
    Frame();
    Frame();
  }

  Input& input = Input::Current();
  Engine::Gestures& gestures = Engine::Gestures::Current();
  Engine::TapGestureRecognizer tap;
  Engine::LongPressGestureRecognizer longPress;
  Engine::PanGestureRecognizer pan;
  Engine::ScaleGestureRecognizer scale;
  Engine::RotateGestureRecognizer rotate;
  std::vector<Record> records;
  std::vector<float> multipliers, turns;
};

TEST_F(GesturesTest, ATapEndsAtTheLiftOnlyWhenShortAndStill) {
  // Both events are queued before any frame. Input shows the press and the lift on successive
  // frames, so three frames are enough.
  input.Press(0, {100, 100});
  input.Release(0, {120, 100});  // 0.2 cm: within the tap's 0.5 cm
  Frames(3);
  EXPECT_EQ(Names(GestureState::Ended), std::vector<std::string>{"tap"});
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().focus, (Vector2{120, 100}));

  records.clear();
  Drag({100, 100}, {200, 100}, 3);  // 1 cm: a pan, no tap
  EXPECT_EQ(Count("tap", GestureState::Ended), 0);
  EXPECT_EQ(Count("pan", GestureState::Began), 1);

  records.clear();
  input.Press(0, {100, 100});
  Frames(40);  // 0.67 s: too long for a tap, a long press instead
  input.Release(0, {100, 100});
  Frames(2);
  EXPECT_EQ(Count("tap", GestureState::Ended), 0);
  EXPECT_EQ(Count("long", GestureState::Began), 1);
  EXPECT_EQ(Count("long", GestureState::Ended), 1);
}

TEST_F(GesturesTest, ALongPressBeginsAfterItsDurationAndFollowsTheFinger) {
  input.Press(0, {300, 300});
  // 29 frames are 0.48 s and 31 are 0.52 s, so the press has to begin between the two.
  Frames(29);
  EXPECT_EQ(Count("long", GestureState::Began), 0);
  Frames(2);
  EXPECT_EQ(Count("long", GestureState::Began), 1);
  // Once the press has begun, moving 0.3 cm no longer makes it fail; it is reported as Executing
  // instead.
  input.Move(0, {330, 300});
  Frame();
  EXPECT_EQ(Count("long", GestureState::Executing), 1);
  EXPECT_EQ(Count("pan", GestureState::Began), 1);  // they run together
  input.Release(0, {330, 300});
  Frames(2);
  EXPECT_EQ(Count("long", GestureState::Ended), 1);

  records.clear();
  input.Press(0, {300, 300});
  Frame();
  input.Move(0, {320, 300});  // past 0.1 cm before the duration
  // Waiting well past the duration shows that a press spoiled by early movement does not begin
  // later.
  Frames(40);
  input.Release(0, {320, 300});
  Frames(2);
  EXPECT_EQ(Count("long", GestureState::Began), 0);
}

TEST_F(GesturesTest, APanReportsItsDistanceMovementAndVelocity) {
  Drag({100, 100}, {400, 200}, 10);
  ASSERT_EQ(Count("pan", GestureState::Began), 1);
  ASSERT_EQ(Count("pan", GestureState::Ended), 1);
  Vector2 sum;
  // The distance already covered at Began plus the later deltas must make up the whole path, so no
  // movement is lost or counted twice at the threshold.
  for (const auto& r : records)
    if (r.name == "pan" && r.state == GestureState::Executing) sum += r.delta;
  const Record& began = *std::find_if(records.begin(), records.end(), [](const Record& r) { return r.name == "pan"; });
  EXPECT_EQ(began.touches, 1);
  EXPECT_NEAR(sum.x + began.distance.x, 300, 1e-3);
  EXPECT_NEAR(sum.y + began.distance.y, 100, 1e-3);
  EXPECT_EQ(records.back().distance, (Vector2{300, 100}));
  // 30 px per frame at 60 frames per second, over the last 0.1 s, the lift's still frame in it.
  EXPECT_NEAR(pan.Velocity().x, 1500, 80);
  // 10 pixels a frame are 600 per second; with five moving frames out of six the average is 500.
  // On x, 1800 becomes 1500 in the same way.
  EXPECT_NEAR(pan.Velocity().y, 500, 30);
}

TEST_F(GesturesTest, ASecondFingerMovesThePanFocusWithoutAJump) {
  input.Press(0, {100, 100});
  Frame();
  input.Move(0, {150, 100});
  Frame();
  // The focus is the mean of the fingers, so it leaps from 150 to 325 here. The distance must stay
  // at 50, since no finger moved.
  input.Press(1, {500, 100});
  Frame();
  const Record last = records.back();
  EXPECT_EQ(last.name, "pan");
  input.Move(0, {160, 100});
  input.Move(1, {510, 100});
  Frame();
  EXPECT_EQ(pan.TouchCount(), 2);
  // (160 + 510) / 2 = 335. Both fingers moved 10, so the distance grows from 50 to 60.
  EXPECT_EQ(pan.FocusPosition(), (Vector2{335, 100}));
  EXPECT_EQ(pan.DistanceSinceStart(), (Vector2{60, 0}));
  EXPECT_EQ(pan.DeltaSinceLastUpdate(), (Vector2{10, 0}));
  // Lifting takes the focus back to the finger at 160. That leap is left out as well, and the next
  // move of 10 gives 70.
  input.Release(1, {510, 100});
  Frame();
  input.Move(0, {170, 100});
  Frame();
  EXPECT_EQ(pan.TouchCount(), 1);
  EXPECT_EQ(pan.DistanceSinceStart(), (Vector2{70, 0}));
  EXPECT_EQ(Count("pan", GestureState::Ended), 0);
}

TEST_F(GesturesTest, TwoFingersPinchAndTurnTogether) {
  input.Press(0, {400, 500});
  input.Press(1, {600, 500});
  Frame();
  // Spread from 200 to 400 px while turning the line by 30 degrees.
  for (int i = 1; i <= 10; ++i) {
    // Step 1 has an arm of 110 pixels at 3 degrees, step 10 one of 200 at 30.
    const float half = 100 + 10.0f * i, a = 3.0f * i * Engine::Mathf::Deg2Rad;
    const Vector2 arm{half * std::cos(a), half * std::sin(a)};
    // The fingers mirror each other about (500, 500), so their midpoint stays there and the pan
    // sees no movement.
    input.Move(0, Vector2{500, 500} - arm);
    input.Move(1, Vector2{500, 500} + arm);
    Frame();
  }
  EXPECT_EQ(Count("scale", GestureState::Began), 1);
  EXPECT_EQ(Count("rotate", GestureState::Began), 1);
  float product = 1, turned = 0;
  // Each multiplier is relative to the update before, so they combine by multiplying, while
  // rotation steps add up.
  for (float m : multipliers) product *= m;
  for (float t : turns) turned += t;
  // The change up to the threshold goes into the recognition, not into the readings.
  EXPECT_GT(product, 1.7f);
  EXPECT_LT(product, 2.0f);
  EXPECT_GT(turned, 15.0f);
  EXPECT_LE(turned, 30.0f);
  // The total counts from the start, including the part spent on recognition that turned may lack.
  EXPECT_NEAR(rotate.TotalRotation(), 30, 1e-3);
  EXPECT_EQ(Count("pan", GestureState::Began), 0);  // the focus stayed put
  // One finger is too few for either gesture, so both end although the other is still down.
  input.Release(0, {0, 0});
  Frame();
  EXPECT_EQ(Count("scale", GestureState::Ended), 1);
  EXPECT_EQ(Count("rotate", GestureState::Ended), 1);
}

TEST_F(GesturesTest, OnlyAllowedPairsRunTogether) {
  // A long press under way does not allow scaling.
  input.Press(0, {400, 500});
  Frames(31);
  ASSERT_TRUE(longPress.IsActive());
  input.Press(1, {600, 500});
  Frame();
  // The fingers spread by another 1 cm, ten times the threshold, so only the running long press
  // keeps the scale from beginning.
  input.Move(1, {700, 500});
  Frames(3);
  EXPECT_EQ(Count("scale", GestureState::Began), 0);
  input.Release(0, {400, 500});
  input.Release(1, {700, 500});
  Frames(2);
  // A pan under way makes the waiting tap give up, even when the finger comes back.
  records.clear();
  input.Press(0, {100, 100});
  Frame();
  // 0.15 cm is past the pan's threshold but within the tap's 0.5 cm, so the movement alone would
  // not rule out the tap.
  input.Move(0, {115, 100});
  Frame();
  input.Move(0, {100, 100});
  Frame();
  input.Release(0, {100, 100});
  Frames(2);
  EXPECT_EQ(Count("pan", GestureState::Began), 1);
  EXPECT_EQ(Count("tap", GestureState::Ended), 0);
}

TEST_F(GesturesTest, ResetEndsWhatRunsAndIgnoresTheFingersDown) {
  input.Press(0, {100, 100});
  Frame();
  input.Move(0, {200, 100});
  Frame();
  ASSERT_TRUE(pan.IsActive());
  // The running pan reports Failed. The finger is still down, and its later moves and lift must
  // bring no reports until there is a new press.
  Engine::Gestures::Reset();
  EXPECT_EQ(records.back().name, "pan");
  EXPECT_EQ(records.back().state, GestureState::Failed);
  records.clear();
  input.Move(0, {300, 100});
  Frames(2);
  input.Release(0, {300, 100});
  Frames(2);
  EXPECT_TRUE(records.empty());
  Drag({100, 100}, {300, 100}, 4);
  EXPECT_EQ(Count("pan", GestureState::Began), 1);
}

TEST_F(GesturesTest, ADisabledRecognizerStopsSilentlyAndWaitsForANewFinger) {
  input.Press(0, {100, 100});
  Frame();
  input.Move(0, {200, 100});
  Frame();
  pan.SetEnabled(false);
  pan.SetEnabled(true);
  records.clear();
  // The finger stayed down while the pan was switched off and on. Another 1 cm must not begin a
  // pan, because only a new press counts.
  input.Move(0, {300, 100});
  Frames(2);
  input.Release(0, {300, 100});
  Frames(2);
  EXPECT_EQ(Count("pan", GestureState::Began), 0);
  EXPECT_EQ(Count("pan", GestureState::Failed), 0);
}

TEST_F(GesturesTest, RecognizersComeAndGoAtRunTime) {
  Engine::SwipeGestureRecognizer swipe;
  swipe.allowedDirections = Engine::SwipeDirection::Vertical;
  // This handler is added beside the fixture's and changes the set of recognizers while a report
  // is being delivered. Later pans run it again, so removing an absent recognizer and adding a
  // present one must both be tolerated.
  pan.StateUpdated += [&](GestureRecognizer& g) {
    if (g.State() == GestureState::Began) {
      gestures.RemoveGesture(tap);
      gestures.AddGesture(swipe);
    }
  };
  swipe.AllowSimultaneous(pan);
  Drag({100, 100}, {150, 100}, 2);
  EXPECT_FALSE(gestures.Contains(tap));
  EXPECT_TRUE(gestures.Contains(swipe));
  int swipes = 0;
  swipe.StateUpdated += [&](GestureRecognizer& g) { swipes += g.State() == GestureState::Ended; };
  Drag({100, 100}, {300, 100}, 3);  // 2 cm sideways: not vertical
  EXPECT_EQ(swipes, 0);
  Drag({100, 100}, {110, 400}, 3);  // 3 cm up in 0.07 s
  EXPECT_EQ(swipes, 1);
  // y grows upwards, and the 10 pixels of sideways drift do not spoil the direction.
  EXPECT_EQ(swipe.Direction(), Engine::SwipeDirection::Up);
  EXPECT_EQ(swipe.StartPosition(), (Vector2{100, 100}));
  EXPECT_EQ(swipe.EndPosition(), (Vector2{110, 400}));
  // swipe is a local, so it leaves the shared list before it is destroyed.
  gestures.RemoveGesture(swipe);
}

TEST_F(GesturesTest, TheWheelPinchesAboutThePointerAndStopsWhenStill) {
  input.Wheel({250, 600}, {0, 2});
  Frame();
  ASSERT_EQ(Count("scale", GestureState::Began), 1);
  // Multipliers are stored for Executing alone, so one wheel event yields Began and the first
  // Executing within a single frame.
  ASSERT_EQ(multipliers.size(), 1u);
  // One wheel step scales by 1.1, so two give 1.1 * 1.1 = 1.21 and a step back gives 1 / 1.1.
  EXPECT_NEAR(multipliers[0], 1.21f, 1e-5);
  EXPECT_EQ(scale.FocusPosition(), (Vector2{250, 600}));
  input.Wheel({260, 600}, {0, -1});
  Frame();
  EXPECT_NEAR(multipliers.back(), 1 / 1.1f, 1e-5);
  EXPECT_EQ(scale.DeltaSinceLastUpdate(), (Vector2{10, 0}));
  // The wheel sends no lift, so the gesture ends by a pause: not after 11 still frames (0.18 s),
  // but by 13 (0.22 s).
  Frames(11);
  EXPECT_EQ(Count("scale", GestureState::Ended), 0);
  Frames(2);
  EXPECT_EQ(Count("scale", GestureState::Ended), 1);
}

TEST_F(GesturesTest, ObjectsThatStopTouchesKeepThemFromTheRecognizers) {
  auto& button = Engine::GameObject::Create("Button");
  Engine::GameObject::Create("Label", &button.GetTransform());
  // The hit test returns the label, while the stopper matches its parent, so the rule has to be
  // looked up along the ancestors.
  gestures.SetHitTest([&](Vector2 p) -> Engine::GameObject* {
    return p.x < 200 ? &button.GetTransform().GetChild(0)->GetGameObject() : nullptr;
  });
  gestures.AddTouchStopper("Button", [&](const Engine::GameObject& o) { return &o == &button; });
  // The finger leaves the button at x = 200 but stays hidden, because the touch began over it.
  Drag({100, 100}, {400, 100}, 3);
  input.Wheel({100, 100}, {0, 1});
  Frame();
  EXPECT_TRUE(records.empty());
  Drag({300, 100}, {600, 100}, 3);
  EXPECT_EQ(Count("pan", GestureState::Began), 1);
}

}  // namespace
