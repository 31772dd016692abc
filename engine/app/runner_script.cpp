/*
 * Turns script text into ScriptStep values sorted by time, one for each line that still holds
 * words once its comment is cut off. ParseRunnerScript splits the line into words, then lambdas
 * bound to those words and the line number check and convert them by position. The first bad value
 * throws RunnerScriptError, so a caller gets a full list or none. Text to be typed is taken from
 * the line itself through RestAfterCommand, because splitting into words loses the spacing.
 */
#include "engine/app/runner_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/platform/local_notifications.h"

namespace Engine {
namespace {

// Stream extraction treats any run of whitespace as one break, so indentation, tabs and the '\r'
// of a CRLF file give no empty words.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The text after a line's second word, spaces inside kept and those around it dropped.
std::string RestAfterCommand(std::string_view line) {
  constexpr std::string_view kSpace = " \t\r";
  size_t at = 0;
  // Each pass skips blanks and then one word, so two passes end at the blank after the command: "2
  // type  a  b " gives "a  b". If the first search finds nothing, the second starts at npos and
  // finds nothing either, so one check covers both.
  for (int word = 0; word < 2; ++word) {
    at = line.find_first_not_of(kSpace, at);
    at = line.find_first_of(kSpace, at);
    if (at == std::string_view::npos) return "";
  }
  at = line.find_first_not_of(kSpace, at);
  if (at == std::string_view::npos) return "";
  return std::string(line.substr(at, line.find_last_not_of(kSpace) + 1 - at));
}

}  // namespace

std::vector<ScriptStep> ParseRunnerScript(std::string_view text) {
  std::vector<ScriptStep> steps;
  int lineNumber = 0;
  size_t pos = 0;
  // The `<=` lets a position at the very end through as one more, empty line, which is then
  // skipped. For "a\nb" the ends are 1 and 3, and pos becomes 4, past the size of 3, which stops
  // the loop.
  while (pos <= text.size()) {
    const size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank lines are skipped, so messages give the line's place in the script.
    ++lineNumber;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto words = Words(line);
    if (words.empty()) continue;

    const std::string where = "Script line " + std::to_string(lineNumber);
    // The end pointer must reach the end of the word, or "1.5s" would pass as 1.5. The finite
    // check is needed because from_chars also accepts "inf" and "nan".
    auto number = [&](size_t i, const char* what) {
      if (i >= words.size()) throw RunnerScriptError(where + ": missing " + what);
      double v = 0;
      const std::string& w = words[i];
      auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
      if (ec != std::errc() || ptr != w.data() + w.size() || !std::isfinite(v))
        throw RunnerScriptError(where + ": " + what + " must be a number, got '" + w + "'");
      return v;
    };
    auto point = [&](size_t i) { return Vector2(static_cast<float>(number(i, "x")), static_cast<float>(number(i + 1, "y"))); };
    // n includes the time and the command: a tap allows 4 words, and words[4] is the first surplus
    // one.
    auto expectCount = [&](size_t n) {
      if (words.size() > n) throw RunnerScriptError(where + ": unexpected '" + words[n] + "'");
    };
    auto finger = [&](size_t i) {
      const double id = number(i, "finger id");
      // Checked before the cast, which would turn 1.5 into 1. ScriptPlayer indexes its ten finger
      // positions with this number unchecked, so the range here must match that size.
      if (id != std::floor(id) || id < 0 || id > 9) throw RunnerScriptError(where + ": finger id must be 0 to 9");
      return static_cast<int>(id);
    };
    auto duration = [&](size_t i) {
      const double d = number(i, "duration");
      if (d < 0) throw RunnerScriptError(where + ": duration must not be negative");
      return d;
    };

    ScriptStep step;
    step.line = lineNumber;
    step.time = number(0, "time");
    if (step.time < 0) throw RunnerScriptError(where + ": time must not be negative");
    if (words.size() < 2) throw RunnerScriptError(where + ": missing the command");
    const std::string& command = words[1];
    using Kind = ScriptStep::Kind;
    if (command == "tap") {
      step.kind = Kind::Tap;
      step.from = point(2);
      expectCount(4);
    } else if (command == "drag") {
      step.kind = Kind::Drag;
      step.from = point(2);
      step.to = point(4);
      step.duration = duration(6);
      expectCount(7);
    } else if (command == "pinch") {
      step.kind = Kind::Pinch;
      step.from = point(2);
      step.distanceFrom = static_cast<float>(number(4, "start distance"));
      step.distanceTo = static_cast<float>(number(5, "end distance"));
      if (step.distanceFrom < 0 || step.distanceTo < 0) throw RunnerScriptError(where + ": distances must not be negative");
      step.duration = duration(6);
      expectCount(7);
    } else if (command == "rotate") {
      step.kind = Kind::Rotate;
      step.from = point(2);
      // One distance fills both ends, so the player's interpolation keeps it constant while the
      // angle changes. A pinch does the reverse and leaves both angles at 0.
      step.distanceFrom = step.distanceTo = static_cast<float>(number(4, "distance"));
      if (step.distanceFrom < 0) throw RunnerScriptError(where + ": distances must not be negative");
      step.angleFrom = static_cast<float>(number(5, "start angle"));
      step.angleTo = static_cast<float>(number(6, "end angle"));
      step.duration = duration(7);
      expectCount(8);
    } else if (command == "press" || command == "move") {
      step.kind = command == "press" ? Kind::Press : Kind::Move;
      step.finger = finger(2);
      step.from = point(3);
      expectCount(5);
    } else if (command == "release") {
      step.kind = Kind::Release;
      step.finger = finger(2);
      expectCount(3);
    } else if (command == "back" || command == "pause" || command == "resume" || command == "quit") {
      step.kind = command == "back" ? Kind::Back : command == "pause" ? Kind::Pause : command == "resume" ? Kind::Resume : Kind::Quit;
      expectCount(2);
    } else if (command == "screenshot") {
      step.kind = Kind::Screenshot;
      if (words.size() < 3) throw RunnerScriptError(where + ": missing the file");
      step.path = words[2];
      expectCount(3);
    } else if (command == "tap-notification" || command == "notification-permission") {
      const bool tap = command == "tap-notification";
      step.kind = tap ? Kind::TapNotification : Kind::NotificationPermission;
      if (words.size() < 3) throw RunnerScriptError(where + (tap ? ": missing the channel" : ": missing the permission"));
      step.path = words[2];
      // ScriptPlayer::Start dereferences the parsed permission without a test and relies on this
      // check.
      if (!tap && !LocalNotifications::ParsePermission(step.path))
        throw RunnerScriptError(where + ": the permission must be allowed, denied, refused or pending, got '" +
                                step.path + "'");
      expectCount(3);
    } else if (command == "wait") {
      step.kind = Kind::Wait;
      step.duration = duration(2);
      if (words.size() < 4) throw RunnerScriptError(where + ": missing the text to wait for");
      // The words are joined by single spaces, however far apart they stood in the script.
      for (size_t i = 3; i < words.size(); ++i) step.path += (i > 3 ? " " : "") + words[i];
    } else if (command == "type") {
      step.kind = Kind::Type;
      step.path = RestAfterCommand(line);
      if (step.path.empty()) throw RunnerScriptError(where + ": missing the text to type");
    } else {
      throw RunnerScriptError(where + ": unknown command '" + command + "'");
    }
    steps.push_back(std::move(step));
  }
  // Has to be stable: a press and a move of the same time must stay in the order they were
  // written.
  std::stable_sort(steps.begin(), steps.end(), [](const ScriptStep& a, const ScriptStep& b) { return a.time < b.time; });
  return steps;
}

}  // namespace Engine
