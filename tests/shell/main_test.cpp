#include "shell/startup/main.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "engine/platform/screen_rotation.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::AutoRotationPermissions;
using Engine::OrientationMode;
using Engine::ScreenOrientation;
using Engine::ScreenRotation;
using Velmo::Sparvo::Main;

class MainTest : public Testing::EngineTest {};

TEST_F(MainTest, RotationIsFreedHeldInPortraitOrLockedWhereTheScreenIs) {
  auto& device = Engine::Device::Current();
  device.SetResolution(1920, 1080);
  device.SetOrientation(ScreenOrientation::LandscapeLeft);

  // A phone at start-up: held in portrait, turned there at once.
  Main::AllowRotationIf(false, true);
  EXPECT_EQ(ScreenRotation::Permissions(), (AutoRotationPermissions{false, false, false, false}));
  EXPECT_EQ(ScreenRotation::Mode(), OrientationMode::Portrait);
  EXPECT_EQ(device.Orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(device.ScreenWidth(), 1080);
  EXPECT_FALSE(ScreenRotation::MayTurnTo(ScreenOrientation::LandscapeRight));

  // A tablet: free, then locked for a game where it stands, then free again.
  Main::AllowRotationIf(true, false);
  EXPECT_EQ(ScreenRotation::Mode(), OrientationMode::AutoRotation);
  EXPECT_TRUE(ScreenRotation::MayTurnTo(ScreenOrientation::LandscapeRight));
  device.Rotate(ScreenOrientation::LandscapeRight);
  Main::AllowRotationIf(false, false);
  EXPECT_EQ(device.Orientation(), ScreenOrientation::LandscapeRight);
  for (auto o : {ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown, ScreenOrientation::LandscapeLeft,
                 ScreenOrientation::LandscapeRight})
    EXPECT_FALSE(ScreenRotation::MayTurnTo(o));
  Main::AllowRotationIf(true, false);
  EXPECT_TRUE(ScreenRotation::MayTurnTo(ScreenOrientation::Portrait));
}

TEST_F(MainTest, TheInstanceIsInitialisedOnlyOnceTheSequenceEnds) {
  EXPECT_EQ(Main::Instance(), nullptr);
  auto& object = Engine::GameObject::Create("Main");
  auto& main = object.AddComponent<Main>();
  EXPECT_EQ(Main::Instance(), &main);
  EXPECT_FALSE(main.IsInitialized());
  main.SetInitialized();
  EXPECT_TRUE(Main::Instance()->IsInitialized());
  Engine::Destroy(object);
  Frame();
  EXPECT_EQ(Main::Instance(), nullptr);
}

}  // namespace
