/*
 * Builds a list of timed input events, by chained calls or from JSON, and hands it to Input for
 * later frames. The chained calls just append to steps_, and Parse checks each JSON step before
 * going through the same calls. Play turns the relative frame numbers into absolute ones and
 * schedules the events, which Input then applies at the start of their frames without further help
 * from the script.
 */
#include "engine/input/input_script.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "engine/core/time.h"

namespace Engine {

namespace {

// A value that is not a string matches none of the names and ends in the same exception as an
// unknown name.
ScreenOrientation ParseOrientation(const nlohmann::json& value, const std::string& where) {
  const std::string name = value.is_string() ? value.get<std::string>() : "";
  if (name == "portrait") return ScreenOrientation::Portrait;
  if (name == "portrait-upside-down") return ScreenOrientation::PortraitUpsideDown;
  if (name == "landscape-left") return ScreenOrientation::LandscapeLeft;
  if (name == "landscape-right") return ScreenOrientation::LandscapeRight;
  throw std::invalid_argument(where + ": \"rotate\" must be portrait, portrait-upside-down, landscape-left or "
                              "landscape-right");
}

}  // namespace

// Script sources are small hand-written files; "source" numbers are finger ids.
InputScript& InputScript::Add(long long frame, Input::EventKind kind, Vector2 pixels, std::int64_t finger) {
  // Play adds the current frame count, so 0 would name the frame already running and a negative
  // number one that is past.
  if (frame < 1) throw std::invalid_argument("Input script: frame " + std::to_string(frame) + " is before frame 1");
  steps_.push_back({frame, Input::Event{kind, finger, pixels}});
  return *this;
}

InputScript& InputScript::Press(long long frame, Vector2 p, std::int64_t finger) {
  return Add(frame, Input::EventKind::Press, p, finger);
}
InputScript& InputScript::Move(long long frame, Vector2 p, std::int64_t finger) {
  return Add(frame, Input::EventKind::Move, p, finger);
}
InputScript& InputScript::Release(long long frame, Vector2 p, std::int64_t finger) {
  return Add(frame, Input::EventKind::Release, p, finger);
}
InputScript& InputScript::Tap(long long frame, Vector2 p, std::int64_t finger) {
  Press(frame, p, finger);
  return Release(frame + 1, p, finger);
}
InputScript& InputScript::Back(long long frame) { return Add(frame, Input::EventKind::Back, {}, 0); }

InputScript& InputScript::Rotate(long long frame, ScreenOrientation orientation) {
  return Add(frame, Input::EventKind::Rotate, {}, static_cast<std::int64_t>(orientation));
}

InputScript& InputScript::Gyro(long long frame, Vector3 rate) {
  // The event is built here because Add has no parameter for a rate.
  Input::Event event{Input::EventKind::Gyro, 0, {}, rate};
  steps_.push_back({frame, event});
  return *this;
}

InputScript InputScript::Parse(std::string_view json) {
  // With exceptions turned off, the parser returns a discarded value for malformed text, so bad
  // syntax and a top level that is no array give the same error.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) throw std::invalid_argument("Input script: expected a JSON array of steps");
  InputScript script;
  for (size_t i = 0; i < doc.size(); ++i) {
    const auto& step = doc[i];
    const std::string where = "Input script: step " + std::to_string(i);
    // A frame written as 10.0 is a float to the parser and is refused.
    if (!step.is_object() || !step.contains("frame") || !step["frame"].is_number_integer())
      throw std::invalid_argument(where + " needs an integer \"frame\"");
    const long long frame = step["frame"].get<long long>();
    std::int64_t finger = 0;
    if (step.contains("id")) {
      if (!step["id"].is_number_integer()) throw std::invalid_argument(where + ": \"id\" must be an integer");
      finger = step["id"].get<std::int64_t>();
    }
    auto point = [&](const char* key) {
      const auto& p = step[key];
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        throw std::invalid_argument(where + ": \"" + key + "\" must be [x, y]");
      return Vector2(p[0].get<float>(), p[1].get<float>());
    };
    // The first key found in this order decides the step, so an object with both "tap" and "move"
    // becomes a tap and its "move" is not looked at.
    if (step.contains("tap"))
      script.Tap(frame, point("tap"), finger);
    else if (step.contains("press"))
      script.Press(frame, point("press"), finger);
    else if (step.contains("move"))
      script.Move(frame, point("move"), finger);
    else if (step.contains("release"))
      script.Release(frame, point("release"), finger);
    else if (step.contains("back"))
      script.Back(frame);
    else if (step.contains("rotate"))
      script.Rotate(frame, ParseOrientation(step["rotate"], where));
    else if (step.contains("gyro")) {
      const auto& r = step["gyro"];
      if (!r.is_array() || r.size() != 3 || !r[0].is_number() || !r[1].is_number() || !r[2].is_number())
        throw std::invalid_argument(where + ": \"gyro\" must be [x, y, z]");
      script.Gyro(frame, {r[0].get<float>(), r[1].get<float>(), r[2].get<float>()});
    } else
      throw std::invalid_argument(where + " has no tap, press, move, release, back, rotate or gyro");
  }
  return script;
}

// With the frame count at 100, a tap at frame 10 presses in frame 110 and releases in 111. The
// steps are kept, so playing the script again schedules it anew from the frame count at that time.
void InputScript::Play() const {
  auto& input = Input::Current();
  const long long now = Time::FrameCount();
  for (const auto& step : steps_) input.Schedule(now + step.frame, step.event);
}

}  // namespace Engine
