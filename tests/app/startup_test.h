#pragma once
// The fixture of the start-up tests: the game's start-up scene over the built content, in a
// fresh data folder, with the build configuration's hosts pointed at a content server and an
// event collector of the test's own (it serves the SDK's remote values) and a recording stand-in for the screens, which
// notes each call with what the services had done by then.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "shell/startup/main.h"
#include "shell/startup/startup_screens.h"
#include "tests/support/engine_test.h"
#include "tools/content_server/content_server.h"
#include "tools/event_collector/event_collector.h"

namespace Testing::Startup {

class RecordingScreens : public Velmo::Sparvo::StartupScreens {
 public:
  std::vector<std::string> calls;
  // The message shown last: title, text, button, and its action.
  std::vector<std::string> message;
  std::function<void()> onMessageButton;
  // Run at the named call, before it is recorded (to look at the world then, or to fail).
  std::function<void(const std::string&)> at;

  void SetProgression(float value) override { Note("SetProgression " + Engine::Json::Value(value).dump()); }
  void FontIsReady() override { Note("FontIsReady"); }
  void ShowMessage(const std::string& title, const std::string& text, const std::string& button,
                   std::function<void()> onClick) override {
    Note("ShowMessage");
    message = {title, text, button};
    onMessageButton = std::move(onClick);
  }
  void NewProgressModel() override { Note("NewProgressModel"); }
  void AddPart(const std::string& part, float) override { Note("AddPart " + part); }
  void AddSubPart(const std::string& part, const std::string& sub, float) override { Note("AddSubPart " + part + "/" + sub); }
  void SetCompletion(const std::string& part, const std::string& sub, float) override {
    Note("SetCompletion " + part + "/" + sub);
  }
  void DropProgressModel() override { Note("DropProgressModel"); }
  void InitRootController() override { Note("InitRootController"); }
  void InitScreenOrientationObserver() override { Note("InitScreenOrientationObserver"); }
  void SendDeviceIdentity() override { Note("SendDeviceIdentity"); }
  void EnableSensors() override { Note("EnableSensors"); }
  void DismissToLibrary() override { Note("DismissToLibrary"); }

 private:
  void Note(const std::string& call) {
    if (at) at(call);
    calls.push_back(call);
  }
};

class StartupTest : public EngineTest {
 public:
  // The data folder.
  std::filesystem::path Data() const { return persistent.Path() / "data"; }

 protected:
  StartupTest();
  ~StartupTest() override;

  // The start-up scene with the recording screens; the sequence starts at the next frame.
  Velmo::Sparvo::Main& MakeScene();
  // Frames of 0.1 s until the condition holds, at most `seconds` of loop time.
  bool RunUntil(const std::function<bool()>& condition, double seconds = 30) { return RunUntil(app, condition, seconds); }
  static bool RunUntil(Engine::Application& which, const std::function<bool()>& condition, double seconds = 30);
  // A whole first run in an application of its own, ended as a quit ends it: the data folder
  // then holds its databases, records and settings, with `unlockedGem` unlocked when given, and
  // the favourites picked after onboarding.
  // With the game's screens, the library's first appearance has run (the tutorial opened).
  void FirstRun(const std::string& unlockedGem = "", bool gameScreens = false);
  // Reads the settings file again, as a new launch does.
  void Relaunch();
  // Frames for `seconds` of real time, with the loopback servers' answers coming meanwhile.
  void Settle(double seconds);
  // The loop time in seconds since the scene was made.
  double Elapsed() const;

  TempDir persistent;
  TempDir packaged;
  std::unique_ptr<EventCollector::Collector> collector;
  ContentServer::Server contentServer{BuiltPackagedDir() / "ContentServer"};
  std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
  Velmo::Sparvo::Main* main = nullptr;
  double startedAt = 0;
};

}  // namespace Testing::Startup
