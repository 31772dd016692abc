/*
 * Tests three scene components by changing the simulated device or input and then running frames.
 * ScreenOrientationObserver reports a turn once orientation and screen size agree, TouchDetector
 * calls back in frames where a touch begins, and OnStartSceneInitializer sets canvas scales and
 * camera sizes. The expected camera size is half the screen height divided by the scale factor,
 * which is why 390 and 180 recur for the two orientations. Changes made between frames become
 * visible to the components in the next Frame().
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "foundation/device/on_start_scene_initializer.h"
#include "foundation/device/screen_orientation_observer.h"
#include "foundation/device/touch_detector.h"
#include "tests/support/engine_test.h"

namespace {

using Orientation = Velmo::Utility::DeviceUtility::DeviceOrientation;
using Velmo::Utility::OnStartSceneInitializer;
using Velmo::Utility::ScreenOrientationObserver;
using Velmo::Utility::TouchDetector;

class OrientationObserverTest : public Testing::EngineTest {
 protected:
  // The callback also samples the orthographic size, which shows that the new screen size is
  // already readable when a report arrives.
  OrientationObserverTest() {
    device.SetScaleFactor(3);
    observer = &Engine::GameObject::Create("observer").AddComponent<ScreenOrientationObserver>();
    observer->OnOrientationDidChanged.Subscribe([this](Orientation o) {
      reports.push_back(o);
      sizeAtReport.push_back(OnStartSceneInitializer::OrthographicSize());
    });
  }
  Engine::Device& device = Engine::Device::Current();
  ScreenOrientationObserver* observer = nullptr;
  std::vector<Orientation> reports;
  std::vector<float> sizeAtReport;
};

TEST_F(OrientationObserverTest, WaitsForTheSizeToFollowTheOrientation) {
  Frames(2);
  device.SetOrientation(Engine::ScreenOrientation::LandscapeLeft);  // the size still portrait
  Frame();
  EXPECT_TRUE(reports.empty());
  Frame();
  EXPECT_TRUE(reports.empty());
  device.SetResolution(2340, 1080);
  Frame();
  EXPECT_EQ(reports, (std::vector<Orientation>{Orientation::LANDSCAPE}));
  // 1080 / 3 / 2 = 180, the landscape height and not the portrait one.
  EXPECT_FLOAT_EQ(sizeAtReport[0], 180.0f);
  // A report is made once per turn; further frames in the same orientation add none.
  Frames(3);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(OrientationObserverTest, OrientationAndSizeTogetherReportInThatFrame) {
  Frame();
  device.Rotate(Engine::ScreenOrientation::LandscapeRight);
  Frame();
  device.Rotate(Engine::ScreenOrientation::Portrait);
  Frame();
  EXPECT_EQ(reports, (std::vector<Orientation>{Orientation::LANDSCAPE, Orientation::PORTRAIT}));
  // Back in portrait the height is 2340 again: 2340 / 3 / 2 = 390.
  EXPECT_FLOAT_EQ(sizeAtReport[1], 390.0f);
}

TEST_F(OrientationObserverTest, UpsideDownIsStillPortraitAndASquareScreenAgreesWithBoth) {
  device.Rotate(Engine::ScreenOrientation::PortraitUpsideDown);
  Frame();
  EXPECT_TRUE(reports.empty());
  // Width equals height, so the size contradicts neither orientation and the turn is reported in
  // the next frame.
  device.SetResolution(1500, 1500);
  device.SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
  Frame();
  EXPECT_EQ(reports, (std::vector<Orientation>{Orientation::LANDSCAPE}));
}

TEST_F(OrientationObserverTest, AReturnBeforeTheSizeFollowedIsReportedOnceCoherent) {
  // Turned to landscape, then back to portrait before the size ever changed: the recorded
  // landscape is kept until the size agrees, and the reading back is not retried meanwhile.
  device.SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
  Frame();
  device.SetOrientation(Engine::ScreenOrientation::Portrait);
  Frames(2);
  EXPECT_TRUE(reports.empty());
  // The wide size releases the recorded landscape although the device already reads portrait. The
  // tall size that follows then lets the portrait through.
  device.SetResolution(2340, 1080);
  Frame();
  EXPECT_EQ(reports, (std::vector<Orientation>{Orientation::LANDSCAPE}));
  device.SetResolution(1080, 2340);
  Frame();
  EXPECT_EQ(reports, (std::vector<Orientation>{Orientation::LANDSCAPE, Orientation::PORTRAIT}));
}

TEST_F(OrientationObserverTest, InstanceIsTheLastObserverThatWoke) {
  EXPECT_EQ(ScreenOrientationObserver::Instance(), observer);
  auto& second = Engine::GameObject::Create("second").AddComponent<ScreenOrientationObserver>();
  EXPECT_EQ(ScreenOrientationObserver::Instance(), &second);
  // The first observer is still alive, yet Instance becomes null: it does not fall back to an
  // earlier one.
  Engine::DestroyImmediate(&second);
  EXPECT_EQ(ScreenOrientationObserver::Instance(), nullptr);
}

TEST_F(OrientationObserverTest, CamerasGetHalfTheScreenHeightInScaledUnits) {
  device.SetResolution(1080, 2340);
  // The static function works from the device alone; this test creates no initializer.
  EXPECT_FLOAT_EQ(OnStartSceneInitializer::OrthographicSize(), 390.0f);
}

class TouchDetectorTest : public Testing::EngineTest {
 protected:
  TouchDetectorTest() { detector = &Engine::GameObject::Create("board").AddComponent<TouchDetector>(); }
  TouchDetector* detector = nullptr;
  Engine::Input& input = Engine::Input::Current();
  int touches = 0;
};

TEST_F(TouchDetectorTest, OneCallPerFrameInWhichATouchBegan) {
  detector->Set([this] { ++touches; });
  EXPECT_TRUE(detector->Activated());
  // Two touches begin in the same frame but count as one call.
  input.Press(1, {10, 10});
  input.Press(2, {20, 20});
  Frame();
  EXPECT_EQ(touches, 1);
  // Moving a held finger, or keeping it down, is not a new touch.
  input.Move(1, {12, 10});
  Frames(3);
  EXPECT_EQ(touches, 1);
  input.Press(3, {30, 30});
  Frame();
  EXPECT_EQ(touches, 2);
}

TEST_F(TouchDetectorTest, InactiveUntilSetAndAfterStop) {
  input.Press(1, {10, 10});
  Frame();
  detector->Set([this] { ++touches; });
  // Stop must also drop the callback: after SetActivated(true) below, a press would otherwise
  // still count.
  detector->Stop();
  EXPECT_FALSE(detector->Activated());
  input.Press(2, {20, 20});
  Frame();
  // Activated without a callback: nothing to call.
  detector->SetActivated(true);
  input.Press(3, {30, 30});
  Frame();
  EXPECT_EQ(touches, 0);
}

}  // namespace

namespace {

class SceneInitializerTest : public Testing::EngineTest {};

TEST_F(SceneInitializerTest, ScalersGetTheScaleFactorAndOtherRootsGiveTheirCameras) {
  Engine::Device& device = Engine::Device::Current();
  device.SetResolution(1080, 2340);
  device.SetScaleFactor(3);
  auto& canvasRoot = Engine::GameObject::Create("Canvas");
  // The scaler sits on the root object, which decides how the cameras below that root are treated.
  auto& scaler = canvasRoot.AddComponent<Engine::UI::CanvasScaler>();
  auto& uiCamera = Engine::GameObject::Create("UICamera", &canvasRoot.GetTransform()).AddComponent<Engine::Camera>();
  auto& cameraRoot = Engine::GameObject::Create("World");
  auto& camera = Engine::GameObject::Create("Main Camera", &cameraRoot.GetTransform()).AddComponent<Engine::Camera>();
  // Starts as a perspective camera, so the check below proves that the initializer switched it.
  camera.SetOrthographic(false);
  Engine::GameObject::Create("Initializer").AddComponent<Velmo::Utility::OnStartSceneInitializer>();
  Frame();
  EXPECT_FLOAT_EQ(scaler.ScaleFactor(), 3.0f);
  // The camera under the scaler's root is not collected, which leaves one.
  ASSERT_EQ(Velmo::Utility::OnStartSceneInitializer::SceneCameras().size(), 1u);
  EXPECT_TRUE(camera.Orthographic());
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 390.0f);
  EXPECT_FLOAT_EQ(uiCamera.OrthographicSize(), 5.0f);  // under the scaler's root: left alone
  device.SetResolution(2340, 1080);
  // Applies the new height to the cameras collected earlier: 1080 / 3 / 2 = 180.
  Velmo::Utility::OnStartSceneInitializer::UpdateOrthographicSize();
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 180.0f);
}

}  // namespace
