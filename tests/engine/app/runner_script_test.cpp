/*
 * Parses run scripts from strings and checks the resulting steps, without playing them. Each line
 * holds a time, a command and its arguments, and the parser returns the steps ordered by time with
 * their source line kept for later messages. One step type serves all commands, so each test reads
 * just the fields its command fills. A line that cannot be read raises RunnerScriptError, whose
 * text names the problem.
 */
#include <gtest/gtest.h>

#include "engine/app/runner_script.h"

namespace {

using Engine::ParseRunnerScript;
using Engine::RunnerScriptError;
using Kind = Engine::ScriptStep::Kind;

TEST(RunnerScript, ReadsEveryCommandAndSortsByTime) {
  // The quit stands near the top although it is due last, so the order of the result shows sorting
  // and not file order. Comments and the empty line produce no steps, which leaves 14.
  const auto steps = ParseRunnerScript(
      "# a run\n"
      "3     quit\n"
      "0.5   tap 540 1170      # the play button\n"
      "1     drag 10 20 30 40 0.25\n"
      "1     pinch 540 1000 100 300 0.5\n"
      "\n"
      "2     press 3 1 2\n"
      "2.1   move 3 5 6\n"
      "2.2   release 3\n"
      "2.5   back\n"
      "2.6   pause\n"
      "2.7   resume\n"
      "2.8   screenshot out/shot.png\n"
      "2.9   notification-permission refused\n"
      "2.95  tap-notification collect_gems\n"
      "2.97  wait 30 sparvo: showing   library\n");
  ASSERT_EQ(steps.size(), 14u);
  EXPECT_EQ(steps[0].kind, Kind::Tap);
  EXPECT_EQ(steps[0].from, (Engine::Vector2{540, 1170}));
  // Lines are counted from 1 in the source, including the comment and the quit above this one;
  // sorting does not renumber them.
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[1].kind, Kind::Drag);  // steps of one time keep their order
  EXPECT_EQ(steps[1].to, (Engine::Vector2{30, 40}));
  EXPECT_DOUBLE_EQ(steps[1].duration, 0.25);
  EXPECT_EQ(steps[2].kind, Kind::Pinch);
  EXPECT_FLOAT_EQ(steps[2].distanceFrom, 100);
  EXPECT_FLOAT_EQ(steps[2].distanceTo, 300);
  EXPECT_EQ(steps[3].kind, Kind::Press);
  EXPECT_EQ(steps[3].finger, 3);
  EXPECT_EQ(steps[5].kind, Kind::Release);
  EXPECT_EQ(steps[6].kind, Kind::Back);
  EXPECT_EQ(steps[7].kind, Kind::Pause);
  EXPECT_EQ(steps[8].kind, Kind::Resume);
  EXPECT_EQ(steps[9].path, "out/shot.png");
  EXPECT_EQ(steps[10].kind, Kind::NotificationPermission);
  // The path field carries whatever text a command takes: a file, a permission, a channel or the
  // text to wait for.
  EXPECT_EQ(steps[10].path, "refused");
  EXPECT_EQ(steps[11].kind, Kind::TapNotification);
  EXPECT_EQ(steps[11].path, "collect_gems");
  EXPECT_EQ(steps[12].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(steps[12].duration, 30);
  // Runs of spaces in the awaited text shrink to one, unlike typed text, which keeps its spacing.
  EXPECT_EQ(steps[12].path, "sparvo: showing library");
  EXPECT_EQ(steps[13].kind, Kind::Quit);
  EXPECT_DOUBLE_EQ(steps[13].time, 3);
}

TEST(RunnerScript, ARotationTurnsTwoFingersAboutACentre) {
  const auto steps = ParseRunnerScript("1 rotate 540 1000 200 -10 80 0.5\n");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].kind, Kind::Rotate);
  EXPECT_EQ(steps[0].from, (Engine::Vector2{540, 1000}));
  EXPECT_FLOAT_EQ(steps[0].distanceFrom, 200);
  // A rotation has one distance in the script and stores it as both start and end, so the fingers
  // turn without spreading.
  EXPECT_FLOAT_EQ(steps[0].distanceTo, 200);
  EXPECT_FLOAT_EQ(steps[0].angleFrom, -10);
  EXPECT_FLOAT_EQ(steps[0].angleTo, 80);
  EXPECT_DOUBLE_EQ(steps[0].duration, 0.5);
}

TEST(RunnerScript, TypedTextIsTheRestOfTheLineAsWritten) {
  // Blanks before the text and ahead of the comment are dropped, while the double space inside it
  // stays. The 12 is text here and not an argument, tabs separate as well as spaces, and
  // characters outside ASCII pass through unchanged.
  const auto steps = ParseRunnerScript("1 type  Ann  Lee-Wu 12  # the name\n2\ttype\tmot@passe\n3 type 李小龙\n");
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].kind, Kind::Type);
  EXPECT_EQ(steps[0].path, "Ann  Lee-Wu 12");
  EXPECT_EQ(steps[1].path, "mot@passe");
  EXPECT_EQ(steps[2].path, "李小龙");
}

TEST(RunnerScript, RejectsBadLinesNamingThem) {
  const std::pair<const char*, const char*> bad[] = {
      {"tap 1 2", "line 1: time must be a number"},
      {"1 tap 1", "line 1: missing y"},
      {"\n1 tap 1 2 3", "line 2: unexpected '3'"},
      {"1 fly", "unknown command 'fly'"},
      {"-1 back", "time must not be negative"},
      {"1 press 10 0 0", "finger id must be 0 to 9"},
      {"1 press 1.5 0 0", "finger id must be 0 to 9"},
      {"1 drag 0 0 1 1 -2", "duration must not be negative"},
      {"1 pinch 0 0 -5 10 1", "distances must not be negative"},
      {"1 screenshot", "missing the file"},
      {"1 rotate 0 0 -5 0 10 1", "distances must not be negative"},
      {"1 rotate 0 0 5 0 10", "missing duration"},
      {"1", "missing the command"},
      {"1 tap x 2", "x must be a number, got 'x'"},
      {"1 tap-notification", "missing the channel"},
      {"1 tap-notification a b", "unexpected 'b'"},
      {"1 notification-permission", "missing the permission"},
      {"1 wait 5", "missing the text to wait for"},
      {"1 type   ", "missing the text to type"},
      {"1 wait soon ready", "duration must be a number"},
      {"1 notification-permission yes", "must be allowed, denied, refused or pending, got 'yes'"},
  };
  for (const auto& [script, message] : bad) {
    try {
      ParseRunnerScript(script);
      // Reached when the parser did not throw; without it, an accepted bad script would pass
      // unnoticed.
      ADD_FAILURE() << "accepted: " << script;
    } catch (const RunnerScriptError& e) {
      // A search and not an equality, because most rows leave out the line prefix.
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
