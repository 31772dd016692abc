#pragma once
// The X server's own pointer over the game's window (xdotool, through the XTEST extension): the
// events reach the game as a player's mouse does, through the X server and SDL's x11 driver.
// Positions are screen pixels of the game from its bottom-left corner, as in runner scripts,
// placed in the window as it is now (which may be smaller than the screen, when the display is).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Testing::Roads {

// The output of a shell command, or nothing when it failed.
inline std::optional<std::string> CommandOutput(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[256];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  return pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

inline bool HaveXPointer() {
  return std::getenv("DISPLAY") && CommandOutput("command -v xdotool >/dev/null && xdotool getmouselocation");
}

class WindowPointer {
 public:
  WindowPointer(int screenWidth, int screenHeight) : screenWidth_(screenWidth), screenHeight_(screenHeight) {}

  // Finds the game's window on the display (waiting for it up to the seconds); false when none
  // came. The display is the test's own, so the game's is the only window of that name.
  bool Find(int seconds) {
    const auto found =
        CommandOutput("timeout " + std::to_string(seconds) + " xdotool search --sync --onlyvisible --name '^Sparvo$'");
    if (!found) return false;
    std::istringstream(*found) >> window_;
    return !window_.empty() && Measure();
  }
  const std::string& Window() const { return window_; }

  // A press and a release at once.
  bool Tap(Engine::Vector2 at) { return Run(MoveTo(at) + " click 1"); }
  // Clicks one after another, the seconds apart, in one run of xdotool.
  bool Taps(const std::vector<Engine::Vector2>& points, double seconds) {
    std::string command;
    for (Engine::Vector2 at : points) command += MoveTo(at) + " click 1 sleep " + std::to_string(seconds);
    return command.empty() || Run(command);
  }
 private:
  bool Measure() {
    const auto geometry = CommandOutput("xdotool getwindowgeometry --shell " + window_);
    if (!geometry) return false;
    std::istringstream lines(*geometry);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.starts_with("WIDTH=")) width_ = std::stoi(line.substr(6));
      if (line.starts_with("HEIGHT=")) height_ = std::stoi(line.substr(7));
    }
    return width_ > 0 && height_ > 0;
  }
  std::string MoveTo(Engine::Vector2 at) const {
    const long wx = std::lround(at.x / static_cast<float>(screenWidth_) * static_cast<float>(width_));
    const long wy = std::lround((1 - at.y / static_cast<float>(screenHeight_)) * static_cast<float>(height_));
    return " mousemove --window " + window_ + " " + std::to_string(wx) + " " + std::to_string(wy);
  }
  static bool Run(const std::string& command) { return CommandOutput("xdotool" + command).has_value(); }

  int screenWidth_, screenHeight_;
  std::string window_;
  int width_ = 0, height_ = 0;
};

}  // namespace Testing::Roads
