#pragma once
// Touches and the back key of the running application. Mouse and fingers are both touches.
//
// Readers (main thread) see the state of the current frame: the touches with their phase
// (Began in the frame a finger went down, Moved or Stationary while it stays, Ended or Canceled
// in the frame it went up) and whether the back key went down this frame. Positions are pixels
// with the origin at the bottom left of the screen.
//
// Feeders (the window runner, InputScript, tests) report events by source: any number that
// names one finger or the mouse for as long as it is down. Events wait for the start of the
// next frame. A finger gets the lowest free finger id when it goes down. A touch changes phase
// at most once per frame: a finger that goes down and up between two frames is Began in one
// frame and Ended in the next; moves in the same frame add up.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/math.h"

namespace Engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, bottom-left origin
  Vector2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input final : public Service {
 public:
  // The source of the mouse's left button.
  static constexpr std::int64_t kMouse = -1;

  Input();
  ~Input() override;
  static Input& Current();

  // Reading.
  static int TouchCount() { return static_cast<int>(Current().touches_.size()); }
  // Throws std::out_of_range for an index outside 0 .. TouchCount() - 1.
  static Touch GetTouch(int index);
  static std::span<const Touch> Touches() { return Current().touches_; }
  static bool GetBackKeyDown() { return Current().backDown_; }
  // Keyboard input of this frame in arrival order: typed text (UTF-8) and editing keys.
  struct KeyboardEvent {
    enum class Kind { Text, Backspace, Submit } kind = Kind::Text;
    std::string text;
  };
  // Mouse-wheel steps of this frame.
  struct WheelStep {
    Vector2 position;  // pixels, bottom-left origin
    Vector2 delta;     // wheel units; y > 0 away from the user
  };
  static std::span<const KeyboardEvent> KeyboardEvents() { return Current().keyboard_; }
  // Takes a touch out of this frame's touches, for what covers the game (a full-screen ad):
  // readers after it in the frame do not see that finger.
  static void Swallow(int fingerId);
  static std::span<const WheelStep> WheelSteps() { return Current().wheel_; }

  // Feeding.
  void Press(std::int64_t source, Vector2 pixels);
  void Move(std::int64_t source, Vector2 pixels);
  void Release(std::int64_t source, Vector2 pixels);
  void Cancel(std::int64_t source);
  void PressBack();
  void Type(std::string_view utf8);
  void PressBackspace();
  void PressSubmit();
  void Wheel(Vector2 pixels, Vector2 delta);

  // Events for later frames (InputScript): applied at the start of the given frame.
  // Rotate turns the device (Engine::Device::Rotate) to the orientation in `source`; Gyro
  // sets the gyroscope's rotation rate to `rate`.
  enum class EventKind { Press, Move, Release, Cancel, Back, Rotate, Gyro };
  struct Event {
    EventKind kind = EventKind::Press;
    std::int64_t source = 0;
    Vector2 position;
    Vector3 rate;
  };
  void Schedule(long long frame, Event event);

 private:
  struct Finger {
    std::int64_t source;
    Touch touch;
  };
  void Step();
  bool Apply(const Event& e);

  Application::SystemId system_ = 0;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::vector<Event> queue_;
  // Per-frame scratch, kept to reuse its memory.
  std::vector<Event> deferred_;
  std::vector<std::int64_t> changed_;         // sources whose touch changed phase this frame
  std::vector<std::int64_t> deferredSources_;
  std::vector<std::pair<long long, Event>> scheduled_;
  bool backDown_ = false;
  std::vector<KeyboardEvent> keyboard_, pendingKeyboard_;
  std::vector<WheelStep> wheel_, pendingWheel_;
};

}  // namespace Engine
