/*
 * Drives the gesture manager with simulated touches and checks what reaches the installed handler.
 * Touches go into Input, advancing frames lets the recognizers change state, and the manager turns
 * those changes into handler calls, which a Recorder writes to a log as names. Some tests
 * subscribe to a recognizer directly to try the static helpers on a live gesture. Frames must run
 * after a release before the log is read.
 */
#include "gameplay/gestures/gesture_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/gesture_recognizers.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "gameplay/gestures/i_gesture_delegate.h"
#include "tests/engine/ui/ui_test.h"
#include "ui/buttons/better_button.h"

namespace {

using Velmo::Gameplay::Sparvo::GestureManager;
using Velmo::Gameplay::Sparvo::IGestureDelegate;
using Engine::Vector2;

class Recorder : public IGestureDelegate {
 public:
  // Holds a reference to the caller's log, which must therefore outlive the recorder and the
  // manager that shares ownership of it.
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  void Enable() override { log_.push_back("Enable"); }
  void Disable() override { log_.push_back("Disable"); }
  void OnLongPress(const Engine::LongPressGestureRecognizer&) override { log_.push_back("LongPress"); }
  void OnTap(const Engine::TapGestureRecognizer&) override { log_.push_back("Tap"); }
  void OnPanStart(const Engine::PanGestureRecognizer&) override { log_.push_back("PanStart"); }
  void OnPan(const Engine::PanGestureRecognizer&) override {
    // A moving finger can report many times, so a run of equal entries is written once and the log
    // doesn't depend on the number of frames. Only neighbours merge: when scale and turn
    // alternate, each switch adds an entry.
    if (log_.empty() || log_.back() != "Pan") log_.push_back("Pan");
  }
  void OnPanEnded(const Engine::PanGestureRecognizer&) override { log_.push_back("PanEnded"); }
  void OnScale(const Engine::ScaleGestureRecognizer&) override {
    if (log_.empty() || log_.back() != "Scale") log_.push_back("Scale");
  }
  void OnScaleEnded(const Engine::ScaleGestureRecognizer&) override { log_.push_back("ScaleEnded"); }
  void OnRotate(const Engine::RotateGestureRecognizer&) override {
    if (log_.empty() || log_.back() != "Rotate") log_.push_back("Rotate");
  }

 private:
  std::vector<std::string>& log_;
};

// A 400 x 800 screen; the camera sees one world unit per pixel, centred.
class GestureManagerTest : public Testing::UITest {
 protected:
  GestureManagerTest() {
    auto& camera = Engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 0, -10});
    // The orthographic size is half the visible height, so 400 shows 800 world units on 800
    // pixels. Screen (100, 400) is then world (-100, 0).
    camera.AddComponent<Engine::Camera>().SetOrthographicSize(400);
    manager.InitGestures();
    manager.Enable();
    // Installing a handler on an enabled manager calls its Enable at once, so the log is cleared
    // afterwards and each test starts from an empty one.
    manager.SetGestureDelegate(std::make_shared<Recorder>(log));
    log.clear();
  }
  using Log = std::vector<std::string>;
  Engine::Input& input = Engine::Input::Current();
  Log log;  // outlives the manager, whose handler writes to it
  GestureManager manager;
};

TEST_F(GestureManagerTest, StateChangesBecomeHandlerCalls) {
  input.Press(0, {100, 100});
  input.Release(0, {100, 100});
  Frames(3);
  EXPECT_EQ(log, (Log{"Tap"}));

  log.clear();
  input.Press(0, {100, 100});
  // The finger rests long enough for the long press to be recognized first. The drag that follows,
  // 20 pixels a frame from 100 to 180, must still start a pan.
  Frames(40);  // a long press, then a drag: they run together
  for (int i = 1; i <= 4; ++i) {
    input.Move(0, {100.0f + 20 * i, 100});
    Frame();
  }
  input.Release(0, {180, 100});
  Frames(2);
  EXPECT_EQ(log, (Log{"LongPress", "PanStart", "Pan", "PanEnded"}));

  log.clear();
  input.Press(0, {100, 400});
  input.Press(1, {300, 400});
  Frame();
  // Spreading and turning by 10 degrees a frame: the scale starts first, the turn a frame later.
  for (int i = 1; i <= 4; ++i) {
    // The fingers start 100 pixels either side of (200, 400). By the fourth frame the arm is 140
    // pixels long and turned by 40 degrees, so distance and angle change together.
    const float half = 100 + 10.0f * i, a = 10.0f * i * Engine::Mathf::Deg2Rad;
    const Vector2 arm{half * std::cos(a), half * std::sin(a)};
    input.Move(0, Vector2{200, 400} - arm);
    input.Move(1, Vector2{200, 400} + arm);
    Frame();
  }
  input.Release(0, {0, 0});
  input.Release(1, {0, 0});
  Frames(2);
  // Scale and turn run side by side and their updates interleave. Recorder writes nothing for the
  // end of a turn, so ScaleEnded closes the log.
  EXPECT_EQ(log, (Log{"Scale", "Rotate", "Scale", "Rotate", "ScaleEnded"}));
}

TEST_F(GestureManagerTest, InstallingAndSwitchingOffReachTheHandler) {
  std::vector<std::string> second;
  // Swapping tells the old handler Disable and the new one Enable, so each handler sees balanced
  // calls.
  manager.SetGestureDelegate(std::make_shared<Recorder>(second));
  EXPECT_EQ(log, (Log{"Disable"}));
  EXPECT_EQ(second, (Log{"Enable"}));
  manager.Disable();
  // This tap falls while the manager is off, so the only new entry is the Disable.
  input.Press(0, {100, 100});
  input.Release(0, {100, 100});
  Frames(3);
  EXPECT_EQ(second, (Log{"Enable", "Disable"}));
  manager.Enable();
  EXPECT_EQ(second, (Log{"Enable", "Disable", "Enable"}));
  manager.SetGestureDelegate(nullptr);
  EXPECT_FALSE(manager.HasGestureDelegate());
  input.Press(0, {100, 100});
  input.Release(0, {100, 100});
  Frames(3);  // nothing installed: ignored
  // Three entries stood before the removal. The fourth is the Disable that a replaced handler
  // gets, and the tap after it adds none.
  EXPECT_EQ(second.size(), 4u);
}

TEST_F(GestureManagerTest, TheFrontColliderIsTheTouchedObject) {
  auto& board = Engine::GameObject::Create("Board");
  board.AddComponent<Engine::BoxCollider2D>().SetSize({400, 800});
  auto& item = Engine::GameObject::Create("Item");
  // At z -1 the item is nearer to the camera at z -10 than the board at z 0. Its box spans x from
  // -125 to -75, so the first tap hits both colliders and depth has to decide.
  item.GetTransform().SetPosition({-100, 0, -1});
  item.AddComponent<Engine::BoxCollider2D>().SetSize({50, 90});
  Engine::GameObject* touched = nullptr;
  // The touched object is looked up while the recognizer reports Ended, when it still holds the
  // position of the tap.
  manager.tapGesture->StateUpdated += [&](Engine::GestureRecognizer& g) {
    if (g.State() == Engine::GestureState::Ended) touched = GestureManager::GetTouchedObject(g);
  };
  input.Press(0, {100, 400});  // world (-100, 0)
  input.Release(0, {100, 400});
  Frames(3);
  EXPECT_EQ(touched, &item);
  // Screen x 300 is world x 100, outside the item, so only the board is left to be found.
  input.Press(0, {300, 400});
  input.Release(0, {300, 400});
  Frames(3);
  EXPECT_EQ(touched, &board);
}

TEST_F(GestureManagerTest, ATouchOnAButtonNeverReachesTheGestures) {
  auto& canvas = RootCanvas();
  auto& image = ImageAt(canvas.GetTransform(), "Button", {100, 100}, {-50, 150});  // canvas (0..100, 300..400)
  image.GetGameObject().AddComponent<Velmo::UI::BetterButton>();
  Frame();
  Tap(Px(50, 350), 0);
  Frame();
  EXPECT_TRUE(log.empty());
  // The second tap misses the button, which proves that the empty log above was the button's doing
  // and not a dead input path.
  Tap(Px(150, 100), 0);
  Frame();
  EXPECT_EQ(log, (Log{"Tap"}));
}

TEST_F(GestureManagerTest, APanIsVerticalOnlyWhenItMovedMoreUpOrDownThanAcross) {
  std::vector<bool> vertical;
  manager.panGesture->StateUpdated += [&](Engine::GestureRecognizer& g) {
    if (g.State() == Engine::GestureState::Ended) vertical.push_back(GestureManager::IsVertical(g));
  };
  // The moves are (30, 20), (20, 30), (25, 25) and (0, -40). The tie counts as not vertical, and
  // the last one shows that direction doesn't matter, only the size of the movement.
  for (Vector2 to : {Vector2{130, 120}, Vector2{120, 130}, Vector2{125, 125}, Vector2{100, 60}}) {
    input.Press(0, {100, 100});
    Frame();
    input.Move(0, to);
    Frame();
    input.Release(0, to);
    Frames(2);
  }
  EXPECT_EQ(vertical, (std::vector<bool>{false, true, false, true}));
}

}  // namespace
