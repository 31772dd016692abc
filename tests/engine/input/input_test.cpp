/*
 * Checks that input events queue up and become visible frame by frame, whether they come from
 * direct calls or from a JSON script. Source ids given by the caller are mapped to small finger
 * ids, and a touch shows at most one phase per frame, so a quick press and release spread over
 * two. The gyroscope tests add that a rate is readable only while the sensor exists and is
 * enabled.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/input/gyroscope.h"
#include "engine/input/input_script.h"
#include "engine/platform/device.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector2;

class InputTest : public Testing::EngineTest {
 protected:
  Input& input = Input::Current();
};

TEST_F(InputTest, ATouchGoesThroughItsPhasesOnePerFrame) {
  input.Press(7, {10, 20});
  EXPECT_EQ(Input::TouchCount(), 0);  // events wait for the next frame
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 20}));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  input.Move(7, {15, 20});
  // Moves within one frame merge: from {10, 20} to {18, 24} the delta is {8, 4}, not the last step
  // alone.
  input.Move(7, {18, 24});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{8, 4}));
  input.Release(7, {18, 24});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch is listed for one frame. After that index 0 is out of range and GetTouch
  // throws.
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, DownAndUpBetweenTwoFramesIsSeenInBoth) {
  input.Press(Input::kMouse, {5, 5});
  // The release is held back for a frame, so code that polls once per frame cannot miss the press.
  input.Release(Input::kMouse, {6, 5});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{6, 5}));
}

TEST_F(InputTest, FingersTakeTheLowestFreeId) {
  input.Press(100, {0, 0});
  input.Press(200, {1, 1});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  input.Release(100, {0, 0});
  Frame();
  // The ended finger still shows this frame, so its id is not reused yet.
  input.Press(300, {2, 2});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  // The index is not the finger id: the older finger moved up to index 0 and keeps id 1, while the
  // new one comes after it with the freed id 0.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, CancelAndStrayEvents) {
  // Events for a source that is not down are dropped and do not create a touch.
  input.Move(9, {1, 1});     // never pressed
  input.Release(9, {1, 1});
  input.Press(1, {0, 0});
  Frame();
  EXPECT_EQ(Input::TouchCount(), 1);
  input.Cancel(1);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, BackKeyWentDownThisFrameOnly) {
  input.PressBack();
  EXPECT_FALSE(Input::GetBackKeyDown());
  Frame();
  EXPECT_TRUE(Input::GetBackKeyDown());
  Frame();
  EXPECT_FALSE(Input::GetBackKeyDown());
}

TEST_F(InputTest, ScriptPlaysStepsAtTheirFrames) {
  // Two frames pass first to show that script frames count from Play and not from the start of the
  // loop.
  Frames(2);
  // The steps are out of order on purpose; each runs at its own frame number, whatever its place
  // in the list.
  Engine::InputScript::Parse(R"([{"frame": 3, "back": true},
                                 {"frame": 1, "tap": [540, 1170], "id": 4},
                                 {"frame": 2, "press": [1, 2], "id": 5}])")
      .Play();
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{540, 1170}));
  // The tap pressed on frame 1 and lifts on frame 2, the same frame in which the second finger
  // goes down.
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_FALSE(Input::GetBackKeyDown());
  Frame();
  EXPECT_TRUE(Input::GetBackKeyDown());
}

TEST_F(InputTest, ScriptTurnsTheDevice) {
  Engine::InputScript::Parse(R"([{"frame": 2, "rotate": "landscape-right"}])").Play();
  Frame();
  EXPECT_EQ(Engine::Device::Current().Orientation(), Engine::ScreenOrientation::Portrait);
  Frame();
  EXPECT_EQ(Engine::Device::Current().Orientation(), Engine::ScreenOrientation::LandscapeRight);
  EXPECT_GT(Engine::Device::Current().ScreenWidth(), Engine::Device::Current().ScreenHeight());
}

TEST_F(InputTest, ScriptSetsTheGyroscopesRateFromItsFrame) {
  auto& gyro = Engine::Gyroscope::Current();
  // A disabled gyroscope reads zero, so without this line the scripted rate would not show.
  gyro.SetEnabled(true);
  Engine::InputScript::Parse(R"([{"frame": 2, "gyro": [0.3, -0.5, 0.25]}])").Play();
  Frame();
  EXPECT_EQ(gyro.RotationRateUnbiased(), (Engine::Vector3{}));
  Frame();
  EXPECT_EQ(gyro.RotationRateUnbiased(), (Engine::Vector3{0.3f, -0.5f, 0.25f}));
}

TEST_F(InputTest, TheGyroscopeIsThereAsTheDeviceProfileSays) {
  auto& gyro = Engine::Gyroscope::Current();
  // The rate is stored although the sensor is off, and it shows up below once the sensor is
  // enabled.
  gyro.SetRotationRateUnbiased({0.1f, 0.2f, 0.3f});
  EXPECT_TRUE(gyro.IsSupported());  // the phone
  Engine::ApplyDeviceProfile("tablet", std::nullopt, std::nullopt, std::nullopt);
  EXPECT_FALSE(gyro.IsSupported());
  gyro.SetEnabled(true);  // nothing to enable
  EXPECT_FALSE(gyro.Enabled());
  EXPECT_EQ(gyro.RotationRateUnbiased(), (Engine::Vector3{}));

  Engine::Device::Current().SetHasGyroscope(true);
  // Gaining the sensor does not switch it on; the earlier request was ignored, not remembered.
  EXPECT_FALSE(gyro.Enabled());
  gyro.SetEnabled(true);
  EXPECT_TRUE(gyro.Enabled());
  EXPECT_EQ(gyro.RotationRateUnbiased().z, 0.3f);
  gyro.SetEnabled(false);
  EXPECT_EQ(gyro.RotationRateUnbiased(), (Engine::Vector3{}));
}

TEST_F(InputTest, ScriptRejectsStepsItCannotRead) {
  // In order: an unknown orientation, too few rates, an object instead of a list, no frame, a
  // single coordinate, an unknown action, a frame below 1, and text that is not JSON. Each must
  // fail in Parse, before anything plays.
  const char* bad[] = {R"([{"frame": 1, "rotate": "sideways"}])", R"([{"frame": 1, "gyro": [1, 2]}])", R"({"frame": 1})", R"([{"tap": [1, 2]}])", R"([{"frame": 1, "tap": [1]}])",
                       R"([{"frame": 1, "jump": true}])", R"([{"frame": 0, "back": true}])", "not json"};
  for (const char* text : bad) EXPECT_THROW(Engine::InputScript::Parse(text), std::invalid_argument) << text;
}

}  // namespace
