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
  RoadScript& Shot(double after, const std::filesystem::path& file) { return At(after, "screenshot " + file.string()); }
  // The whole script, ending with quit.
  std::string Quit(double after = 0.5) {
    At(after, "quit");
    return text_.str();
  }

 private:
  double t_ = 0;
  std::ostringstream text_;
};

}  // namespace Testing::Roads
