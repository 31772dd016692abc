/*
 * Drives DeviceUtility and its Android bridge against a simulated device: each test sets the
 * device state, calls the static functions and compares results or recorded haptics. Screen size,
 * safe area and orientation follow the device live, while scale factor and device kind stay as
 * first read, so a test must set those two before reading anything that uses them. Haptics also
 * depend on the frame counter, which tests advance with Frame().
 */
#include "foundation/device/device_utility.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "foundation/device/android_engine_bridge.h"
#include "tests/support/engine_test.h"

namespace {

using Velmo::Utility::DeviceUtility;
using Behavior = DeviceUtility::HapticBehavior;

class DeviceUtilityTest : public Testing::EngineTest {
 protected:
  Engine::Device& device = Engine::Device::Current();
};

// 1080 / 3 is exactly 360, but 1081 / 3 is 360.33 and must give 361.
TEST_F(DeviceUtilityTest, ScaledScreenSizeRoundsUp) {
  device.SetScaleFactor(3);
  device.SetResolution(1080, 2340);
  EXPECT_EQ(DeviceUtility::Width(), 360);
  EXPECT_EQ(DeviceUtility::Height(), 780);
  device.SetResolution(1081, 2340);
  EXPECT_EQ(DeviceUtility::Width(), 361);
}

TEST_F(DeviceUtilityTest, SafeAreaInScaledUnits) {
  device.SetScaleFactor(3);
  device.SetResolution(1080, 2340);
  device.SetSafeArea({0, 102, 1080, 2190});
  // In pixels, 2340 - 102 - 2190 leaves 48 on one side and 102 on the other; divided by 3 these
  // are the 16 and 34. The rect is scaled the same way: 2190 / 3 = 730.
  EXPECT_EQ(DeviceUtility::SafeAreaInset(), (DeviceUtility::Inset{16, 34, 0, 0}));
  EXPECT_EQ(DeviceUtility::SafeAreaRect(), (Engine::Rect{0, 34, 360, 730}));
  // Read live: a turned screen gives turned margins.
  device.Rotate(Engine::ScreenOrientation::LandscapeLeft);
  // The same margins move to the last two fields once the screen is turned.
  EXPECT_EQ(DeviceUtility::SafeAreaInset(), (DeviceUtility::Inset{0, 0, 16, 34}));
  EXPECT_EQ(DeviceUtility::Orientation(), DeviceUtility::DeviceOrientation::LANDSCAPE);
  device.SetOrientation(Engine::ScreenOrientation::PortraitUpsideDown);
  EXPECT_EQ(DeviceUtility::Orientation(), DeviceUtility::DeviceOrientation::PORTRAIT);
}

TEST_F(DeviceUtilityTest, DeviceFactsAreReadOnceForTheRun) {
  device.SetScaleFactor(2.5f);
  device.SetKind(Engine::DeviceKind::Tablet);
  EXPECT_FLOAT_EQ(DeviceUtility::ScaleFactor(), 2.5f);
  EXPECT_TRUE(DeviceUtility::IsTablet());
  EXPECT_EQ(DeviceUtility::DeviceType(), DeviceUtility::Device::PAD);
  // These changes come after the first read, so the answers below must still be 2.5 and PAD.
  device.SetScaleFactor(1);
  device.SetKind(Engine::DeviceKind::Phone);
  EXPECT_FLOAT_EQ(DeviceUtility::ScaleFactor(), 2.5f);
  EXPECT_EQ(DeviceUtility::DeviceType(), DeviceUtility::Device::PAD);
}

TEST_F(DeviceUtilityTest, VersionTexts) {
  device.SetApp({"com.Velmo.Sparvo", "Sparvo", "1.0", "7"});
  EXPECT_EQ(DeviceUtility::BuildNumber(), "7");
  EXPECT_EQ(DeviceUtility::AppVersion(), "1.0 (7)");
  device.SetApp({"com.Velmo.Sparvo", "Sparvo", "2.4.1", "241"});
  EXPECT_EQ(DeviceUtility::AppVersion(), "2.4.1 (241)");
}

TEST_F(DeviceUtilityTest, LanguageComesFromTheDeviceClass) {
  device.SetLanguageCode("zh");
  // The result is the matching entry of the supported list, not the bare "zh" of the device.
  EXPECT_EQ(DeviceUtility::GetCurrentLanguageCode("en,zh-Hans"), "zh-Hans");
}

TEST_F(DeviceUtilityTest, HapticConstantsOfEveryBehaviour) {
  // Pairs of behaviour value and expected constant. 42 lies outside the 0 to 7 tested before it
  // and must fall back to 1.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 8}, {2, 6}, {3, 4}, {4, 1}, {5, 1}, {6, 16}, {7, 17}, {42, 1}};
  for (const auto& [behavior, constant] : cases) {
    // A new frame for each case; otherwise the limit of one haptic per frame would swallow every
    // case after the first.
    Frame();
    device.ClearHaptics();
    DeviceUtility::PlayHapticFeedback(static_cast<Behavior>(behavior));
    ASSERT_EQ(device.Haptics().size(), 1u) << behavior;
    EXPECT_EQ(device.Haptics()[0].constant, constant) << behavior;
    EXPECT_EQ(device.Haptics()[0].flags, 0);
  }
}

TEST_F(DeviceUtilityTest, AtMostOneHapticPerFrame) {
  Frame();
  DeviceUtility::PlayHapticFeedback(Behavior::Tick);
  DeviceUtility::PlayHapticFeedback(Behavior::Tick);
  DeviceUtility::PlayHapticFeedback(Behavior::Success);
  Frame();
  DeviceUtility::PlayHapticFeedback(Behavior::Tick);
  // Each record holds frame, constant and flags. The first Tick wins frame 1, so the second Tick
  // and the Success leave no trace, and frame 2 plays again.
  EXPECT_EQ(device.Haptics(), (std::vector<Engine::HapticRecord>{{1, 4, 0}, {2, 4, 0}}));
  EXPECT_EQ(DeviceUtility::LastAndroidHapticFrame(), 2);
}

TEST_F(DeviceUtilityTest, DisabledHapticsPlayNothingAndKeepTheFrame) {
  Frame();
  DeviceUtility::PlayHapticFeedback(Behavior::Down);
  Frame();
  DeviceUtility::SetIsHapticEnabled(false);
  DeviceUtility::PlayHapticFeedback(Behavior::Down);
  EXPECT_EQ(device.Haptics().size(), 1u);
  // Frame 2 played nothing, so the remembered frame stays at 1.
  EXPECT_EQ(DeviceUtility::LastAndroidHapticFrame(), 1);
}

TEST_F(DeviceUtilityTest, WithoutAnActivityHapticsDoNothing) {
  device.SetHasActivity(false);
  Frame();
  DeviceUtility::PlayHapticFeedback(Behavior::Down);
  EXPECT_TRUE(device.Haptics().empty());
  // The bridge still counts as set up; the missing activity stops just the haptic.
  EXPECT_TRUE(Velmo::Utility::AndroidEngineBridge::IsInitialized());
  // The device class is still reached through the application context.
  EXPECT_EQ(DeviceUtility::BuildNumber(), device.App().buildNumber);
}

TEST_F(DeviceUtilityTest, BridgeCleanupReleasesAndTheNextUseSetsUpAgain) {
  EXPECT_TRUE(Velmo::Utility::AndroidEngineBridge::JNIDeviceUtility());
  Velmo::Utility::AndroidEngineBridge::Cleanup();
  EXPECT_FALSE(Velmo::Utility::AndroidEngineBridge::IsInitialized());
  // No explicit set-up call is needed after Cleanup, because Call performs it on demand.
  EXPECT_EQ(Velmo::Utility::AndroidEngineBridge::Call<std::string>("versionCode"), device.App().buildNumber);
  EXPECT_TRUE(Velmo::Utility::AndroidEngineBridge::IsInitialized());
}

TEST_F(DeviceUtilityTest, PausingGameTimeDoesNotNest) {
  std::vector<bool> events;
  DeviceUtility::OnGamePaused().Subscribe([&](bool paused) { events.push_back(paused); });
  // Resuming a game that is not paused must raise no event, so the list below starts with true.
  DeviceUtility::ResumeGame();
  DeviceUtility::PauseGame();
  DeviceUtility::PauseGame();
  EXPECT_TRUE(DeviceUtility::IsGamePaused());
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  // Half a second of frame time multiplied by a time scale of 0 adds nothing to game time.
  Frame(0.5);
  EXPECT_EQ(Engine::Time::GameTime(), 0.0f);
  // One resume undoes both pauses, and the second pause raised no event of its own.
  DeviceUtility::ResumeGame();
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST_F(DeviceUtilityTest, InternetAccessNeedsARunner) {
  try {
    DeviceUtility::InternetAccess();
    // FAIL records the failure and returns from the test without throwing, so the handler below
    // cannot hide it.
    FAIL() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(),
                 "DeviceUtility.InternetAccess error: DeviceUtilityRunner has not been initialized. Please ensure a "
                 "SceneObject in your scene has the DeviceUtilityRunner component attached.");
  }
}

}  // namespace
