#pragma once
// RoadScript: a runner script written step by step, each step some seconds of the script's
// clock after the one before (a wait adds none: the clock stops while it waits).
//
//   RoadScript s;
//   s.Wait(kLibraryReady).Tap(1, "97 560").Wait("[GameViewController] game started").Shot(2, file);
//   Play({.step = "...", .script = s.Quit()});
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Testing::Roads {

class RoadScript {
 public:
  RoadScript& At(double after, const std::string& step) {
    t_ += after;
    text_ << t_ << ' ' << step << '\n';
    return *this;
  }
  RoadScript& Wait(const std::string& text, int timeoutSeconds = 60) {
    return At(0, "wait " + std::to_string(timeoutSeconds) + " " + text);
  }
  // `where` is "X Y" in screen pixels from the bottom-left corner.
  RoadScript& Tap(double after, const std::string& where) { return At(after, "tap " + where); }
  RoadScript& Tap(double after, Engine::Vector2 at) { return Tap(after, Point(at)); }
  // One tap at each point, `every` seconds apart (the first `every` after the step before).
  RoadScript& Taps(double every, const std::vector<Engine::Vector2>& points) {
    for (Engine::Vector2 at : points) Tap(every, at);
    return *this;
  }
  // One finger's straight stroke, over the seconds.
  RoadScript& Drag(double after, Engine::Vector2 from, Engine::Vector2 to, double seconds = 0.6) {
    return At(after, "drag " + Point(from) + " " + Point(to) + " " + std::to_string(seconds));
  }
  RoadScript& Shot(double after, const std::filesystem::path& file) { return At(after, "screenshot " + file.string()); }
  // Lets the seconds pass before the next step.
  RoadScript& Pause(double seconds) {
    t_ += seconds;
    return *this;
  }
  // The whole script, ending with quit.
  std::string Quit(double after = 0.5) {
    At(after, "quit");
    return text_.str();
  }

 private:
  static std::string Point(Engine::Vector2 at) { return std::to_string(at.x) + " " + std::to_string(at.y); }

  double t_ = 0;
  std::ostringstream text_;
};

}  // namespace Testing::Roads
