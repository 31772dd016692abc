/*
 * Checks the application's main component on a simulated device: how the screen may turn, the
 * frame rate for a refresh rate, when the back key quits, and the life of the single instance. The
 * static rules are called directly. The other tests add Main to an object and disable it at once,
 * then drive by hand the step they need. A back key press travels from the input through a message
 * on the bus to a subscribed screen, whose answer decides whether the application quits.
 */
#include "shell/startup/main.h"

#include <gtest/gtest.h>

#include "browsing/launcher/launcher_messages.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "ui/messaging/message_bus.h"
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
  // Starting in landscape makes the forced turn visible: the width goes from 1920 to 1080.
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
  // The lock refuses all four orientations, even the one the screen is in, so the device stays
  // where the Rotate above left it.
  for (auto o : {ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown, ScreenOrientation::LandscapeLeft,
                 ScreenOrientation::LandscapeRight})
    EXPECT_FALSE(ScreenRotation::MayTurnTo(o));
  Main::AllowRotationIf(true, false);
  EXPECT_TRUE(ScreenRotation::MayTurnTo(ScreenOrientation::Portrait));
}

TEST(MainFrameRate, TheRefreshRateIsRoundedHalfToEven) {
  // The halves tell this rule from ordinary rounding: 60.5 gives 60 and 90.5 gives 90, where
  // rounding half up would give 61 and 91, while 61.5 gives 62 either way.
  const std::pair<double, int> cases[] = {{59.94, 60}, {60.5, 60}, {61.5, 62}, {60.0, 60}, {119.88, 120}, {90.5, 90}};
  for (const auto& [hz, fps] : cases) EXPECT_EQ(Main::TargetFrameRateFor(hz), fps) << hz;
}

// A screen that marks the back key handled while it is asked to.
struct BackKeyScreen {
  bool handles = false;
  int seen = 0;
  // The lambda captures this, so the struct must stay at one address while it is subscribed.
  Velmo::UI::MessageCallback<Velmo::Sparvo::AndroidBackButtonPressedMessage> callback{
      [this](const Velmo::Sparvo::AndroidBackButtonPressedMessage& m) {
        ++seen;
        m.SetHandled(handles);
      }};
};

TEST_F(MainTest, TheBackKeyQuitsOnlyWhenNoScreenHandlesIt) {
  auto& main = Engine::GameObject::Create("Main").AddComponent<Main>();
  main.SetEnabled(false);  // the start-up sequence stays out of this
  auto& object = Engine::GameObject::Create("Back");
  // Main is disabled, so this component calls its Update once a frame. Its pointer must be set
  // before the first Frame, as Update does not check it.
  struct Stepper : Engine::Component {
    Main* main = nullptr;
    void Update() override { main->Update(); }
  };
  object.AddComponent<Stepper>().main = &main;
  BackKeyScreen screen;
  Velmo::UI::MessageBus::Subscribe(screen.callback);

  screen.handles = true;
  Engine::Input::Current().PressBack();
  Frame();
  EXPECT_EQ(screen.seen, 1);
  EXPECT_FALSE(app.QuitRequested());
  Frame();  // no key this frame: no message
  EXPECT_EQ(screen.seen, 1);

  screen.handles = false;
  Engine::Input::Current().PressBack();
  Frame();
  EXPECT_EQ(screen.seen, 2);
  EXPECT_TRUE(app.QuitRequested());
  // The screen is a local of this test, so its callback has to leave the bus before the test
  // returns.
  Velmo::UI::MessageBus::UnSubscribe(screen.callback);
}

TEST_F(MainTest, TheInstanceIsInitialisedOnlyOnceTheSequenceEnds) {
  EXPECT_EQ(Main::Instance(), nullptr);
  auto& object = Engine::GameObject::Create("Main");
  auto& main = object.AddComponent<Main>();
  main.SetEnabled(false);
  // Adding the component is enough to publish the instance, even though it is not initialised yet;
  // callers have to ask IsInitialized separately.
  EXPECT_EQ(Main::Instance(), &main);
  EXPECT_FALSE(main.IsInitialized());
  main.SetInitialized();
  EXPECT_TRUE(Main::Instance()->IsInitialized());
  Engine::Destroy(object);
  Frame();
  EXPECT_EQ(Main::Instance(), nullptr);
}

}  // namespace
