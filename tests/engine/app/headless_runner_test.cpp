/*
 * Plays complete headless runs inside the test process and checks what the game saw in each frame.
 * A test fills in the runner options, often with a script or input file written to a temporary
 * directory, and calls RunHeadless; the Probe component lives in the same application and records
 * its input and pause state as frames pass. Once the run has returned, the assertions look records
 * up by time. The exit code tells outcomes apart: 0 for success, 1 for a run that started and
 * failed, 2 for one refused before its first frame. Paths, clock and default random generator are
 * process-wide, so tests set them before the run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/app/headless_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/system_clock.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/paths.h"
#include "engine/net/fake_transport.h"
#include "engine/net/web_request.h"
#include "engine/platform/device.h"
#include "engine/platform/launch_link.h"
#include "engine/platform/local_notifications.h"
#include "engine/sdk/ad_sdk.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::TouchPhase;

// Records the touches, the back key and the pause state of every frame, and paints the
// bottom-left 10 x 10 pixels green.
class Probe : public Engine::Component {
 public:
  struct FrameRecord {
    double time;
    std::vector<Engine::Touch> touches;
    bool back;
    bool paused;
    std::string typed;
  };
  void Update() override {
    // Several text events can arrive in one frame, so their texts are joined in order and other
    // kinds of key event are skipped.
    std::string typed;
    for (const auto& key : Engine::Input::KeyboardEvents())
      if (key.kind == Engine::Input::KeyboardEvent::Kind::Text) typed += key.text;
    // The touches are copied into the record, so it still shows this frame after input has moved
    // on.
    frames.push_back({Engine::Time::RealtimeSinceStartup(),
                      {Engine::Input::Touches().begin(), Engine::Input::Touches().end()},
                      Engine::Input::GetBackKeyDown(), Engine::Application::Current().IsPaused(), typed});
    // Gives the screenshot test known colours: pixel (5, 5) lies inside this square and (50, 50)
    // outside it.
    Engine::Render::Renderer::Get().FrameList().AddRect({}, {0, 0, 10, 10}, {0, 255, 0, 255});
  }
  std::vector<FrameRecord> frames;
};

class HeadlessRunnerTest : public Testing::EngineTest {
 protected:
  HeadlessRunnerTest() : probe(Engine::GameObject::Create("Probe").AddComponent<Probe>()) {
    options.screenWidth = 120;
    options.screenHeight = 240;
  }
  std::string Write(const std::string& name, const std::string& text) {
    const auto path = (dir.Path() / name).string();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is handed to a runner.
    std::ofstream(path) << text;
    return path;
  }
  // The first frame at or after the time, and its record.
  const Probe::FrameRecord& At(double time) {
    // Frame times are sums of small steps and can land a hair below a round value such as 0.1; the
    // tolerance keeps the lookup from slipping to the following frame. A time past the end yields
    // the last record, so at least one frame must have been recorded.
    for (const auto& f : probe.frames)
      if (f.time >= time - 1e-9) return f;
    return probe.frames.back();
  }
  Testing::TempDir dir;
  Engine::RunnerOptions options;
  Probe& probe;
};

TEST_F(HeadlessRunnerTest, PlaysTheScriptIntoInputAndTheApplication) {
  // A pinch takes its centre, start and end distance and duration; a rotation takes its centre,
  // distance, start and end angle and duration. Each gesture finishes before the next begins (the
  // drag at 1.0, the pinch at 2.0, the rotation at 2.4), so a lookup sees the fingers of one
  // gesture.
  options.script = Write("run.txt",
                         "0.1 tap 10 20\n"
                         "0.5 drag 0 0 60 120 0.5\n"
                         "1.5 pinch 60 100 20 80 0.5\n"
                         "2.1 rotate 60 100 40 0 90 0.3\n"
                         "2.5 back\n"
                         "2.6 pause\n"
                         "2.7 resume\n"
                         "2.8 type Ann  Lee\n"
                         "3.0 quit\n");
  EXPECT_EQ(Engine::RunHeadless(app, options), 0);

  // The tap: down in one frame, up in the next.
  const auto& tap = At(0.1);
  ASSERT_EQ(tap.touches.size(), 1u);
  EXPECT_EQ(tap.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(tap.touches[0].position, (Engine::Vector2{10, 20}));
  EXPECT_EQ(tap.touches[0].fingerId, 0);
  EXPECT_EQ(At(0.1 + 1.0 / 60).touches.at(0).phase, TouchPhase::Ended);

  // The drag moves along its line and ends at its end.
  const auto& middle = At(0.75);
  ASSERT_EQ(middle.touches.size(), 1u);
  EXPECT_EQ(middle.touches[0].phase, TouchPhase::Moved);
  // 0.25 s into a drag of 0.5 s is half way, (30, 60). A frame of 1/60 s moves the finger 2 pixels
  // in x and 4 in y, so the tolerances are smaller than one frame's travel.
  EXPECT_NEAR(middle.touches[0].position.x, 30, 1.5);
  EXPECT_NEAR(middle.touches[0].position.y, 60, 3);
  const auto& dragEnd = At(1.0);
  ASSERT_EQ(dragEnd.touches.size(), 1u);
  EXPECT_EQ(dragEnd.touches[0].phase, TouchPhase::Ended);
  // The comparison is exact: the last touch sits on the scripted end point and not on a nearby
  // interpolated one.
  EXPECT_EQ(dragEnd.touches[0].position, (Engine::Vector2{60, 120}));

  // The pinch: two fingers spreading from 20 to 80 pixels apart.
  const auto& pinchStart = At(1.5);
  ASSERT_EQ(pinchStart.touches.size(), 2u);
  EXPECT_EQ(pinchStart.touches[1].fingerId, 1);
  // The fingers start level with each other, 10 pixels either side of the centre at x = 60.
  EXPECT_NEAR(pinchStart.touches[1].position.x - pinchStart.touches[0].position.x, 20, 1e-3);
  const auto& pinchEnd = At(2.0);
  ASSERT_EQ(pinchEnd.touches.size(), 2u);
  EXPECT_NEAR(pinchEnd.touches[1].position.x - pinchEnd.touches[0].position.x, 80, 1e-3);
  EXPECT_EQ(pinchEnd.touches[0].phase, TouchPhase::Ended);

  // The rotation: the line between the fingers turns a quarter, their distance kept.
  const auto& turned = At(2.4);
  ASSERT_EQ(turned.touches.size(), 2u);
  // At 90 degrees the offset between the fingers has gone from (40, 0) to (0, 40).
  EXPECT_NEAR(turned.touches[1].position.x - turned.touches[0].position.x, 0, 1e-3);
  EXPECT_NEAR(turned.touches[1].position.y - turned.touches[0].position.y, 40, 1e-3);

  EXPECT_TRUE(At(2.5).back);
  // The back key is down for a single frame, so a held state would fail here.
  EXPECT_FALSE(At(2.5 + 1.0 / 60).back);
  EXPECT_TRUE(At(2.6).paused);
  EXPECT_FALSE(At(2.7).paused);
  // Typed text reaches the keyboard input of one frame, as a window's text input does.
  EXPECT_EQ(At(2.8).typed, "Ann  Lee");
  EXPECT_EQ(At(2.8 + 1.0 / 60).typed, "");
  // Quit ends the run in the frame it is asked for.
  EXPECT_NEAR(probe.frames.back().time, 3.0, 1.0 / 60 + 1e-6);
  EXPECT_TRUE(app.IsQuitting());
}

TEST_F(HeadlessRunnerTest, WritesScreenshotsOfTheDeviceSizedScreen) {
  const auto first = (dir.Path() / "first.png").string(), second = (dir.Path() / "second.png").string();
  // One screenshot comes from the options and one from the script, to cover both routes. 60 frames
  // last about a second, so both fall due before the run ends.
  options.screenshots = {{0.5, first}};
  options.script = Write("run.txt", "0.2 screenshot " + second + "\n");
  options.frames = 60;
  EXPECT_EQ(Engine::RunHeadless(app, options), 0);
  for (const auto& path : {first, second}) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The texture starts at 1 x 1 and takes its size from the loaded image, so the size checks
    // below describe the file.
    Engine::Texture2D shot(1, 1);
    ASSERT_TRUE(shot.LoadImage(png)) << path;
    EXPECT_EQ(shot.Width(), 120);
    EXPECT_EQ(shot.Height(), 240);
    // This also checks which way up the image is: flipped vertically, the green square would sit
    // at the other end and this pixel would be black.
    EXPECT_EQ(shot.GetPixel32(5, 5), (Engine::Color32{0, 255, 0, 255}));
    EXPECT_EQ(shot.GetPixel32(50, 50), (Engine::Color32{0, 0, 0, 255}));
  }
}

TEST_F(HeadlessRunnerTest, AScreenshotThatIsNotWrittenFailsTheRun) {
  // Two different failures in one run: ten frames end long before the 5 s screenshot is due, and
  // the one due at 0 is attempted but its directory does not exist. Both are logged, and the exit
  // code is 1.
  options.screenshots = {{5, (dir.Path() / "late.png").string()}, {0, (dir.Path() / "no/such/dir.png").string()}};
  options.frames = 10;
  EXPECT_EQ(Engine::RunHeadless(app, options), 1);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[Runner] The run ended before the screenshot"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[Renderer] Screenshot"));
}

TEST_F(HeadlessRunnerTest, RunsLongEnoughForTheScriptWithoutALimit) {
  // With no frame limit the script's last step decides the length, so the run must reach 12 s and
  // still play that step.
  options.script = Write("run.txt", "12 back\n");
  EXPECT_EQ(Engine::RunHeadless(app, options), 0);
  EXPECT_TRUE(At(12).back);
  EXPECT_GE(probe.frames.back().time, 12);
}

// Logs a message once the loop's time passes a moment.
class LogAt : public Engine::Component {
 public:
  double at = 0;
  std::string message;
  void Update() override {
    // The exchange empties the message as it is logged, so later frames find nothing to log.
    if (!message.empty() && Engine::Time::RealtimeSinceStartup() >= at) Engine::Debug::Log(std::exchange(message, ""));
  }
};

// A wait holds the script's clock (its steps and its screenshots) until the message comes;
// the run then goes on to the script's end without a limit.
TEST_F(HeadlessRunnerTest, AWaitHoldsTheScriptUntilItsMessageIsLogged) {
  auto& logger = Engine::GameObject::Create("Logger").AddComponent<LogAt>();
  logger.at = 3;
  logger.message = "the library appeared";
  // The script's clock stops at 0.5 and the message comes at 3, a hold of 2.5 s. The tap written
  // for 1 therefore lands at 3.5 and the quit written for 2 at 4.5. The awaited text is just a
  // part of the logged message, which is enough to match.
  options.script = Write("run.txt",
                         "0.5 wait 10 library appeared\n"
                         "1 tap 10 20\n"
                         "1.5 screenshot " + (dir.Path() / "after.png").string() + "\n"
                         "2 quit\n");
  EXPECT_EQ(Engine::RunHeadless(app, options), 0);
  const auto tapped = std::find_if(probe.frames.begin(), probe.frames.end(), [](const auto& f) { return !f.touches.empty(); });
  ASSERT_NE(tapped, probe.frames.end());
  EXPECT_NEAR(tapped->time, 3.5, 0.05);
  EXPECT_NEAR(probe.frames.back().time, 4.5, 0.05);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "after.png"));
}

TEST_F(HeadlessRunnerTest, AWaitThatTimesOutFailsTheRunNamingItsLine) {
  options.script = Write("run.txt", "# nothing logs it\n0.5 wait 2 never logged\n1 tap 10 20\n2 quit\n");
  EXPECT_EQ(Engine::RunHeadless(app, options), 1);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[Runner] Script line 2: waited 2"));
  EXPECT_TRUE(std::none_of(probe.frames.begin(), probe.frames.end(), [](const auto& f) { return !f.touches.empty(); }));
  EXPECT_NEAR(probe.frames.back().time, 2.5, 0.05);
}

// A run's time races ahead of the clock only while nothing waits on the network.
TEST_F(HeadlessRunnerTest, WhileARequestIsInFlightTheRunKeepsToRealTime) {
  auto& transport = Engine::Net::FakeTransport::Install();
  // Holding starts before the request is sent, so the request stays in flight through the whole
  // first run.
  transport.HoldAll();
  auto request = Engine::Net::WebRequest::Create("http://127.0.0.1:1/model");
  request->Send([](Engine::Net::WebRequest&) {});
  options.frames = 30;
  // Times a complete run by the steady clock, which changes to the system time do not affect.
  auto wall = [&] {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Engine::RunHeadless(app, options), 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  // At a refresh rate of 60, for example, 30 frames take 0.5 s; the factor 0.9 allows a tenth
  // less, which gives 0.45 s. The same bound separates the two runs.
  EXPECT_GE(wall(), 30 * 0.9 / Engine::Time::RefreshRate()) << "30 frames of a display's refresh each";
  // Answering the held request is the one change between the two runs, so the difference in wall
  // time comes from it.
  transport.Answer(0, Engine::Net::TransportResult::ConnectionFailure("refused"));
  EXPECT_LT(wall(), 30 * 0.9 / Engine::Time::RefreshRate()) << "no request: as fast as the machine allows";
}

TEST_F(HeadlessRunnerTest, TheAdProfileTheLaunchLinkAndTheLanguageAreSetBeforeTheFirstFrame) {
  std::string linkAtFirstFrame, languageAtFirstFrame;
  Engine::Sdk::AdOutcome outcomeAtFirstFrame{};
  app.AddSystem(Engine::Application::Stage::Update, 0, [&] {
    // The recorded link doubles as the mark that the values have been taken, so the second frame
    // does not overwrite them.
    if (!linkAtFirstFrame.empty()) return;
    linkAtFirstFrame = Engine::LaunchLink::AbsoluteURL();
    languageAtFirstFrame = Engine::Device::Current().LanguageCode();
    outcomeAtFirstFrame = Engine::Sdk::AdSdk::Controls().rewarded.outcome;
  });
  Engine::Paths::SetPersistent(dir.Path());
  options.frames = 2;
  options.ads = "skip";
  options.deepLink = "sparvo://open/collection/42?context=banner";
  options.language = "zh-CN";
  EXPECT_EQ(Engine::RunHeadless(app, options), 0);
  Engine::Paths::Reset();
  EXPECT_EQ(linkAtFirstFrame, "sparvo://open/collection/42?context=banner");
  EXPECT_EQ(outcomeAtFirstFrame, Engine::Sdk::AdOutcome::Skip);
  EXPECT_EQ(languageAtFirstFrame, "zh-CN");
}

TEST_F(HeadlessRunnerTest, ASeedGivesTheGameTheSameRandomNumbersInEveryRun) {
  std::vector<int> draws;
  app.AddSystem(Engine::Application::Stage::Update, 0, [&] {
    // Taken in the first update, so any draw made earlier in the run would shift the sequence and
    // break the comparison below.
    if (draws.empty())
      for (int i = 0; i < 4; ++i) draws.push_back(Engine::Random::Default().Range(0, 1000000));
  });
  options.frames = 1;
  options.seed = 37;
  EXPECT_EQ(Engine::RunHeadless(app, options), 0);
  // The seeded generator is a process-wide default; it is dropped here so that it does not carry
  // over to later tests.
  Engine::Random::SetDefault(nullptr);
  Engine::Random expected(37);
  ASSERT_EQ(draws.size(), 4u);
  for (int draw : draws) EXPECT_EQ(draw, expected.Range(0, 1000000));
}

// A previous run left two collect-gems notifications and a daily one, due by now.
class HeadlessRunnerNotificationTest : public HeadlessRunnerTest {
 protected:
  HeadlessRunnerNotificationTest() {
    Engine::Paths::SetPersistent(dir.Path());
    const Engine::DateTime now(2026, 12, 26, 18, 1, 0, Engine::DateTimeKind::Local);
    Engine::SystemClock::SetFixed(now);
    {
      // The earlier run is an application of its own that ends with this scope. Each fire time
      // adds the number already on record, so from an empty record the three are due one, two and
      // three hours later: Gems 1, Daily, Gems 2. The clock then moves on a day, past them all.
      Engine::Application previous;
      for (const auto& [channel, title] : {std::pair{"collect_gems", "Gems 1"}, {"daily_flavour", "Daily"}, {"collect_gems", "Gems 2"}})
        Engine::LocalNotifications::Schedule(
            {.channel = channel, .title = title, .fireTime = now.AddHours(1 + Engine::LocalNotifications::ScheduleRecord().size())});
    }
    Engine::SystemClock::SetFixed(now.AddDays(1));
  }
  ~HeadlessRunnerNotificationTest() override { Engine::Paths::Reset(); }
};

TEST_F(HeadlessRunnerNotificationTest, ATappedNotificationStartsOrResumesTheRun) {
  std::string atFirstFrame;
  Engine::NotificationPermission permissionAtFirstFrame{};
  app.AddSystem(Engine::Application::Stage::Update, 0, [&] {
    if (!atFirstFrame.empty()) return;
    // The response is dereferenced without a check because the tap given in the options must have
    // been applied before the first update.
    atFirstFrame = Engine::LocalNotifications::LastResponded()->title;
    permissionAtFirstFrame = Engine::LocalNotifications::Permission();
  });
  options.tapNotification = "collect_gems";
  options.notificationPermission = "pending";
  options.script = Write("run.txt",
                         "1 pause\n"
                         "2 tap-notification collect_gems\n"
                         "2.5 notification-permission denied\n"
                         "3 tap-notification collect_gems   # none left\n");
  // Each tap uses up one notification of the channel, latest first: the option takes Gems 2, the
  // script's first tap Gems 1, and its second finds none. That last tap makes the exit code 1,
  // though the run had been going normally.
  EXPECT_EQ(Engine::RunHeadless(app, options), 1);
  EXPECT_EQ(atFirstFrame, "Gems 2");
  EXPECT_EQ(permissionAtFirstFrame, Engine::NotificationPermission::Pending);
  EXPECT_TRUE(At(1).paused);
  // The script has no resume step; the tap at 2 s is what brings the paused application back.
  EXPECT_FALSE(At(2).paused);
  EXPECT_EQ(Engine::LocalNotifications::LastResponded()->title, "Gems 1");
  EXPECT_EQ(Engine::LocalNotifications::Permission(), Engine::NotificationPermission::Denied);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Script line 4: no notification was delivered on 'collect_gems'"));
}

TEST_F(HeadlessRunnerNotificationTest, ATapOnAChannelWithNothingDeliveredStopsBeforeTheFirstFrame) {
  options.tapNotification = "gift";
  EXPECT_EQ(Engine::RunHeadless(app, options), 2);
  EXPECT_TRUE(probe.frames.empty());
}

TEST_F(HeadlessRunnerTest, BadScriptsAndInputFilesStopBeforeTheFirstFrame) {
  options.script = Write("bad.txt", "1 fly\n");
  EXPECT_EQ(Engine::RunHeadless(app, options), 2);
  options.script = (dir.Path() / "missing.txt").string();
  EXPECT_EQ(Engine::RunHeadless(app, options), 2);
  // With the script cleared, the input file is the sole reason left for the next refusal. Its text
  // is valid JSON but an object, where the steps are a list.
  options.script.reset();
  options.input = Write("bad.json", "{}");
  EXPECT_EQ(Engine::RunHeadless(app, options), 2);
  EXPECT_TRUE(probe.frames.empty());
}

TEST_F(HeadlessRunnerTest, InputFilesPlayByFrameAndScreenChangesReachTheRenderer) {
  options.input = Write("steps.json", R"([{"frame": 3, "tap": [7, 9]}])");
  options.frames = 5;
  EXPECT_EQ(Engine::RunHeadless(app, options), 0);
  ASSERT_GE(probe.frames.size(), 3u);
  // Frames in an input file count from 1, so frame 3 is the record at index 2.
  ASSERT_EQ(probe.frames[2].touches.size(), 1u);
  EXPECT_EQ(probe.frames[2].touches[0].position, (Engine::Vector2{7, 9}));

  // Leaves the device in landscape between runs. The next run applies the profile from the options
  // again, so the width is back to 120 and the turn does not linger.
  Engine::Device::Current().Rotate(Engine::ScreenOrientation::LandscapeLeft);
  options.input.reset();
  EXPECT_EQ(Engine::RunHeadless(app, options), 0);
  EXPECT_EQ(Engine::Render::Renderer::Get().ScreenWidth(), 120);  // the profile again, applied at the start
  Engine::RunnerOptions fresh;
  fresh.screenWidth = 240;
  fresh.screenHeight = 120;
  fresh.frames = 1;
  EXPECT_EQ(Engine::RunHeadless(app, fresh), 0);
  EXPECT_EQ(Engine::Render::Renderer::Get().ScreenWidth(), 240);
  EXPECT_EQ(Engine::Render::Renderer::Get().ScreenHeight(), 120);
}

}  // namespace
