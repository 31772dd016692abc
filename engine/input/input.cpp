/*
 * Turns queued input events into the per-frame state that the static readers see. Feeder calls
 * append to queue_ or to the pending keyboard and wheel lists, and nothing is visible until Step
 * runs at the start of a frame. Step passes the queue through Apply, which updates fingers_, the
 * state that lasts across frames, and then copies the fingers to touches_ for reading. Apply
 * returns false for an event that must wait, and Step carries it into the next frame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/time.h"
#include "engine/input/gyroscope.h"
#include "engine/platform/device.h"

namespace Engine {

Input::Input() {
  system_ = Application::Current().AddSystem(Application::Stage::FrameStart, 0, [this] { Step(); });
}

Input::~Input() { Application::Current().RemoveSystem(system_); }

Input& Input::Current() { return Application::Current().GetService<Input>(); }

// Takes the finger out of touches_ but not out of fingers_, so it is still tracked and shows up
// again after the next Step, unless it has ended by then.
void Input::Swallow(int fingerId) {
  std::erase_if(Current().touches_, [fingerId](const Touch& touch) { return touch.fingerId == fingerId; });
}

Touch Input::GetTouch(int index) {
  const auto& touches = Current().touches_;
  if (index < 0 || index >= static_cast<int>(touches.size()))
    throw std::out_of_range("Index out of bounds: touch " + std::to_string(index));
  return touches[static_cast<size_t>(index)];
}

void Input::Press(std::int64_t source, Vector2 pixels) { queue_.push_back({EventKind::Press, source, pixels}); }
void Input::Move(std::int64_t source, Vector2 pixels) { queue_.push_back({EventKind::Move, source, pixels}); }
void Input::Release(std::int64_t source, Vector2 pixels) { queue_.push_back({EventKind::Release, source, pixels}); }
void Input::Cancel(std::int64_t source) { queue_.push_back({EventKind::Cancel, source, {}}); }
void Input::PressBack() { queue_.push_back({EventKind::Back, 0, {}}); }

// With entries at frames 5, 8, 8 and 12, a new event for frame 8 goes in just before 12. Step
// depends on this order, because it stops at the first entry that is not due.
void Input::Schedule(long long frame, Event event) {
  // Kept in frame order; events of one frame keep the order they were scheduled in.
  auto pos = std::upper_bound(scheduled_.begin(), scheduled_.end(), frame,
                              [](long long f, const auto& entry) { return f < entry.first; });
  scheduled_.insert(pos, {frame, event});
}

bool Input::Apply(const Event& e) {
  auto& changed = changed_;
  if (e.kind == EventKind::Back) {
    backDown_ = true;
    return true;
  }
  if (e.kind == EventKind::Rotate) {
    Device::Current().Rotate(static_cast<ScreenOrientation>(e.source));
    return true;
  }
  if (e.kind == EventKind::Gyro) {
    Gyroscope::Current().SetRotationRateUnbiased(e.rate);
    return true;
  }
  auto finger = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.source == e.source; });
  const bool changedThisFrame = std::find(changed.begin(), changed.end(), e.source) != changed.end();
  switch (e.kind) {
    case EventKind::Press: {
      if (finger != fingers_.end()) return !changedThisFrame;  // still down: nothing new; just up: next frame
      // Counts up to the first id not in use: with 0 and 2 taken, the new finger gets 1. A finger
      // that ended this frame holds its id until the next Step erases it.
      int id = 0;
      while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.touch.fingerId == id; })) ++id;
      fingers_.push_back({e.source, Touch{id, e.position, {}, TouchPhase::Began}});
      changed.push_back(e.source);
      return true;
    }
    case EventKind::Move: {
      if (finger == fingers_.end()) return true;
      Touch& t = finger->touch;
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return true;
      // A finger that went down this frame stays Began, or readers would miss the press; its
      // position moves but no delta is counted.
      if (t.phase != TouchPhase::Began) {
        t.deltaPosition += e.position - t.position;
        t.phase = TouchPhase::Moved;
      }
      t.position = e.position;
      return true;
    }
    case EventKind::Release:
    case EventKind::Cancel: {
      if (finger == fingers_.end()) return true;
      Touch& t = finger->touch;
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return true;
      if (changedThisFrame) return false;
      if (e.kind == EventKind::Release) {
        t.deltaPosition += e.position - t.position;
        t.position = e.position;
        t.phase = TouchPhase::Ended;
      } else {
        t.phase = TouchPhase::Canceled;
      }
      changed.push_back(e.source);
      return true;
    }
    case EventKind::Back:
    case EventKind::Rotate:
    case EventKind::Gyro: break;
  }
  return true;
}

void Input::Step() {
  const long long frame = Time::FrameCount();
  size_t due = 0;
  while (due < scheduled_.size() && scheduled_[due].first <= frame) queue_.push_back(scheduled_[due++].second);
  scheduled_.erase(scheduled_.begin(), scheduled_.begin() + static_cast<std::ptrdiff_t>(due));

  // Ended and canceled touches have had their frame of being read. They must go before the reset
  // below, which would turn them Stationary and keep the finger down.
  std::erase_if(fingers_, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  for (auto& f : fingers_) {
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = {};
  }
  backDown_ = false;

  // An event that must wait for the next frame holds back the later events of its source.
  changed_.clear();
  deferredSources_.clear();
  deferred_.clear();
  for (const Event& e : queue_) {
    // A press, release and second press of one source, queued together, take three frames: Began,
    // Ended, Began. Back, Rotate and Gyro are exempt because their source names no finger; for
    // Rotate it holds the orientation.
    const bool held = e.kind != EventKind::Back && e.kind != EventKind::Rotate && e.kind != EventKind::Gyro &&
                      std::find(deferredSources_.begin(), deferredSources_.end(), e.source) != deferredSources_.end();
    if (held || !Apply(e)) {
      deferred_.push_back(e);
      if (!held) deferredSources_.push_back(e.source);
    }
  }
  queue_.swap(deferred_);

  touches_.clear();
  for (const auto& f : fingers_) touches_.push_back(f.touch);

  keyboard_.swap(pendingKeyboard_);
  pendingKeyboard_.clear();
  wheel_.swap(pendingWheel_);
  pendingWheel_.clear();
}

// Adjacent text joins into one event: "a" then "b" reads as "ab", while a backspace between them
// leaves three events in order.
void Input::Type(std::string_view utf8) {
  if (!pendingKeyboard_.empty() && pendingKeyboard_.back().kind == KeyboardEvent::Kind::Text)
    pendingKeyboard_.back().text.append(utf8);
  else
    pendingKeyboard_.push_back({KeyboardEvent::Kind::Text, std::string(utf8)});
}
void Input::PressBackspace() { pendingKeyboard_.push_back({KeyboardEvent::Kind::Backspace, {}}); }
void Input::PressSubmit() { pendingKeyboard_.push_back({KeyboardEvent::Kind::Submit, {}}); }
void Input::Wheel(Vector2 pixels, Vector2 delta) { pendingWheel_.push_back({pixels, delta}); }

}  // namespace Engine
