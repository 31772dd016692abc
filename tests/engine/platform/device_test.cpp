/*
 * Checks the simulated device: profiles, screen size, safe area, orientation, refresh rate, and
 * the focus and pause calls that components receive. Values are set on Device::Current() or
 * through ApplyDeviceProfile and read back through Screen, Time or the device, which shows that
 * they reach the rest of the engine. The current device goes with the running application, so a
 * nested Application brings a fresh one and the outer one returns when it ends.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/app_lifecycle.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Device;
using Engine::Rect;
using Engine::ScreenOrientation;

class DeviceTest : public Testing::EngineTest {};

TEST_F(DeviceTest, StartsAsThePhoneProfile) {
  EXPECT_EQ(Engine::Screen::Width(), 1080);
  EXPECT_EQ(Engine::Screen::Height(), 2340);
  EXPECT_EQ(Engine::Screen::Orientation(), ScreenOrientation::Portrait);
  // The insets are 48 at the top and 102 at the bottom, and y counts from the bottom: the area
  // starts at 102 and is 2340 - 48 - 102 = 2190 high.
  EXPECT_EQ(Engine::Screen::SafeArea(), (Rect{0, 102, 1080, 2190}));
  EXPECT_FLOAT_EQ(Device::Current().ScaleFactor(), 3.0f);
  EXPECT_FALSE(Device::Current().IsTablet());
}

TEST_F(DeviceTest, RunnerOptionsPickPresetSizeAndScale) {
  Engine::ApplyDeviceProfile("tablet", std::nullopt, std::nullopt, std::nullopt);
  EXPECT_TRUE(Device::Current().IsTablet());
  EXPECT_EQ(Engine::Screen::Width(), 1600);
  EXPECT_FLOAT_EQ(Device::Current().ScaleFactor(), 2.0f);

  // A screen wider than tall is a landscape screen; the upright insets turn with it.
  Engine::ApplyDeviceProfile("phone", 2340, 1080, 2.5f);
  EXPECT_EQ(Engine::Screen::Orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_FLOAT_EQ(Device::Current().ScaleFactor(), 2.5f);
  // The top inset of 48 is now on the left, so x starts at 48 and the width is 2340 - 150 = 2190.
  EXPECT_EQ(Engine::Screen::SafeArea(), (Rect{48, 0, 2190, 1080}));
}

TEST_F(DeviceTest, RunnerOptionsRejectBadValues) {
  EXPECT_THROW(Engine::ApplyDeviceProfile("watch", std::nullopt, std::nullopt, std::nullopt), std::invalid_argument);
  EXPECT_THROW(Engine::ApplyDeviceProfile("phone", 0, 100, std::nullopt), std::invalid_argument);
  // A width without a height is refused rather than filled in from the preset.
  EXPECT_THROW(Engine::ApplyDeviceProfile("phone", 100, std::nullopt, std::nullopt), std::invalid_argument);
  EXPECT_THROW(Engine::ApplyDeviceProfile("phone", std::nullopt, std::nullopt, 0.0f), std::invalid_argument);
  // Nothing was applied.
  EXPECT_EQ(Engine::Screen::Width(), 1080);
}

TEST_F(DeviceTest, RotatingTurnsSizeAndSafeArea) {
  struct Case {
    ScreenOrientation orientation;
    int width, height;
    Rect safeArea;
  };
  // Upright insets: top 48, bottom 102.
  const Case cases[] = {
      {ScreenOrientation::LandscapeLeft, 2340, 1080, {48, 0, 2190, 1080}},
      {ScreenOrientation::LandscapeRight, 2340, 1080, {102, 0, 2190, 1080}},
      {ScreenOrientation::PortraitUpsideDown, 1080, 2340, {0, 48, 1080, 2190}},
      {ScreenOrientation::Portrait, 1080, 2340, {0, 102, 1080, 2190}},
  };
  auto& device = Device::Current();
  // The rotations run on from one another, so each starts from the orientation before it, not from
  // upright. This shows that the insets are worked out from the upright ones and do not drift from
  // turn to turn.
  for (const auto& c : cases) {
    device.Rotate(c.orientation);
    EXPECT_EQ(device.ScreenWidth(), c.width) << static_cast<int>(c.orientation);
    EXPECT_EQ(device.ScreenHeight(), c.height) << static_cast<int>(c.orientation);
    EXPECT_EQ(device.SafeArea(), c.safeArea) << static_cast<int>(c.orientation);
  }
}

TEST_F(DeviceTest, OrientationAndSizeCanChangeInSeparateSteps) {
  auto& device = Device::Current();
  // Unlike Rotate, SetOrientation leaves the size alone, so the screen is still 1080 by 2340 until
  // SetResolution. The safe area is right once both have been set, and an area set by hand then
  // replaces the computed one.
  device.SetOrientation(ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(device.ScreenWidth(), 1080);
  EXPECT_EQ(device.ScreenHeight(), 2340);
  device.SetResolution(2340, 1080);
  EXPECT_EQ(device.SafeArea(), (Rect{48, 0, 2190, 1080}));
  device.SetSafeArea({0, 0, 10, 10});
  EXPECT_EQ(device.SafeArea(), (Rect{0, 0, 10, 10}));
}

TEST_F(DeviceTest, RefreshRateReachesTheClock) {
  Device::Current().SetRefreshRate(120);
  EXPECT_EQ(Engine::Screen::RefreshRate().numerator, 120u);
  EXPECT_DOUBLE_EQ(Engine::Time::RefreshRate(), 120.0);
  // The rate is kept as a fraction, so a rate that is not whole must come back without being
  // rounded to 60.
  Device::Current().SetRefreshRate(59.94);
  EXPECT_NEAR(Engine::Screen::RefreshRate().Value(), 59.94, 1e-9);
  EXPECT_THROW(Device::Current().SetRefreshRate(0), std::invalid_argument);
}

TEST_F(DeviceTest, EveryApplicationStartsFromTheDefaults) {
  Device::Current().SetScaleFactor(1.5f);
  {
    // The inner application starts with the phone's scale of 3, not the 1.5 set outside. Its end
    // must bring back the outer device with its changes.
    Engine::Application other;
    EXPECT_FLOAT_EQ(Device::Current().ScaleFactor(), 3.0f);
  }
  EXPECT_FLOAT_EQ(Device::Current().ScaleFactor(), 1.5f);
}

// Global because AddComponent creates the recorder without arguments, which leaves no way to hand
// it a list. The test clears it before use.
std::vector<std::string> lifecycleCalls;

struct LifecycleRecorder : Engine::Component {
  void OnApplicationFocus(bool focused) override { lifecycleCalls.push_back(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { lifecycleCalls.push_back(paused ? "pause" : "resume"); }
};

TEST_F(DeviceTest, BackgroundLosesFocusBeforePausingAndComesBackInReverse) {
  lifecycleCalls.clear();
  Engine::GameObject::Create("recorder").AddComponent<LifecycleRecorder>();
  Engine::Lifecycle::EnterBackground();
  EXPECT_FALSE(app.IsFocused());
  EXPECT_TRUE(app.IsPaused());
  Engine::Lifecycle::ReturnToForeground();
  EXPECT_EQ(lifecycleCalls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

}  // namespace
