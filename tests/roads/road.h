#pragma once
// Roads: the ways a player goes through the game, played by the sparvo executable headless from
// a fresh data folder, through the whole start-up, against the local servers. A road is a test;
// each run of the executable in it is a step, named in every failure of that run. Scripts wait
// for what the game logs ("0 wait 60 sparvo: showing library") rather than guess how long the
// start-up and the network take, and end with quit.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "tests/game_screen/sparvo_process.h"
#include "tests/support/engine_test.h"
#include "tests/ui/controllers/screenshot_reference.h"
#include "tools/account_server/account_server.h"
#include "tools/content_server/content_server.h"
#include "tools/event_collector/event_collector.h"

namespace Testing::Roads {

namespace fs = std::filesystem;

// The servers a road's runs reach, each on a free loopback port and named to the executables
// through the environment while the road lasts: the built content (which also answers the API
// and the connectivity probe), the event collector (the analytics SDK's remote values, the own
// backend's events) and the account server (with a provider key shared with the sign-in
// stand-ins).
class RoadServers {
 public:
  explicit RoadServers(const fs::path& dir)
      : content_(BuiltPackagedDir() / "ContentServer", dir / "content_inbox.jsonl"),
        collector_(dir / "collector.db", "sample-backend-api-key", DefaultDocument()),
        accounts_(dir / "accounts.db", TestProviderKey()) {
    Name("SPARVO_CONTENT_HOST", content_.Start(0));
    Name("SPARVO_ANALYTICS_HOST", collector_.Start(0));
    Name("SPARVO_ACCOUNT_HOST", accounts_.Start(0));
    const fs::path keyFile = dir / "provider_key.hex";
    std::ofstream(keyFile) << std::string(64, '7');
    setenv(Engine::Sdk::kProviderKeyFileVariable, keyFile.c_str(), 1);
  }
  ~RoadServers() {
    for (const char* variable :
         {"SPARVO_CONTENT_HOST", "SPARVO_ANALYTICS_HOST", "SPARVO_ACCOUNT_HOST", Engine::Sdk::kProviderKeyFileVariable})
      unsetenv(variable);
  }
  RoadServers(const RoadServers&) = delete;
  RoadServers& operator=(const RoadServers&) = delete;

  ContentServer::Server& Content() { return content_; }
  EventCollector::Collector& Collector() { return collector_; }
  AccountServer::Server& Accounts() { return accounts_; }

  // A remote value the analytics SDK is served from now on ("category_ftue", false).
  void SetRemoteValue(const std::string& key, nlohmann::ordered_json value) {
    document_["sdk"][key] = std::move(value);
    collector_.SetDocument(document_);
  }

 private:
  static nlohmann::ordered_json DefaultDocument() {
    return EventCollector::Collector::ReadDocument(SourceDir() / "tools/event_collector/remote_config.json");
  }
  static AccountServer::ProviderKey TestProviderKey() { return *AccountServer::ProviderKeyFromHex(std::string(64, '7')); }
  static void Name(const char* variable, int port) {
    ASSERT_GT(port, 0) << variable;
    setenv(variable, ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
  }

  ContentServer::Server content_;
  EventCollector::Collector collector_;
  AccountServer::Server accounts_;
  nlohmann::ordered_json document_ = DefaultDocument();
};

// The screen the roads play on: a phone of 360 x 780 points at scale 1 (positions in scripts
// are these pixels, from the bottom-left corner).
inline const std::vector<std::string> kRoadPhone = {"--screen", "360x780", "--scale", "1"};

struct RoadRun {
  std::string step;                // names the run in failures: "refuse the agreements once"
  std::string script;              // a runner script; its times count from the run's start
  std::vector<std::string> args;   // more options: {"--open", "fox_001"}, {"--ads", "fail"}
  std::string language = "en";
  std::string clock;               // --clock; empty: the machine's
  std::vector<std::string> device = kRoadPhone;
  double seconds = 180;            // the most the run may take, in loop time
  int expectedExit = 0;
  bool headless = true;            // false: in a window where there is a display (SDL_VIDEODRIVER=x11 under Xvfb)
};

class RoadTest : public EngineTest {
 protected:
  // The road's data folder, fresh for each test.
  fs::path Data() const { return dir.Path() / "data"; }
  // A file of the road's own beside it (scripts, screenshots, logs).
  fs::path File(const std::string& name) const { return dir.Path() / name; }

  // Plays the run to its end and returns what it logged. The test fails, naming the step, when
  // it exits otherwise than expected or logs an exception.
  std::string Play(const RoadRun& run) { return Finish(run, Start(run)); }

  // A run that goes on while the test acts on it (in a window); Finish waits for its end.
  struct Started {
    pid_t pid;
    fs::path log;
  };
  Started Start(const RoadRun& run) {
    const std::string name = "step" + std::to_string(++runs_);
    fs::create_directories(Data());
    std::ofstream(File(name + "_script.txt")) << run.script;
    std::vector<std::string> args = {"--data-dir", Data().string(), "--language", run.language,
                                     "--script", File(name + "_script.txt").string(), "--seconds",
                                     std::to_string(run.seconds)};
    if (run.headless) args.insert(args.begin(), "--headless");
    if (!run.clock.empty()) args.insert(args.end(), {"--clock", run.clock});
    args.insert(args.end(), run.device.begin(), run.device.end());
    args.insert(args.end(), run.args.begin(), run.args.end());
    const fs::path log = File(name + "_log.txt");
    return {SpawnSparvo(args, log), log};
  }
  std::string Finish(const RoadRun& run, const Started& started) {
    const fs::path& log = started.log;
    int status = 0;
    waitpid(started.pid, &status, 0);
    const std::string output = Engine::Files::ReadAllText(log);
    const int exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    EXPECT_EQ(exit, run.expectedExit) << "step '" << run.step << "' (" << log.string() << "):\n" << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << "step '" << run.step << "':\n" << output;
    return output;
  }

  // Compares a screenshot a run took with tests/fixtures/roads/<reference>.png at half size
  // (SPARVO_UPDATE_REFERENCES=1 writes it).
  ::testing::AssertionResult MatchesRoadReference(const fs::path& screenshot, const std::string& reference,
                                                  double maxDifferent = 0.005) const {
    Engine::Texture2D screen(1, 1);
    if (!fs::exists(screenshot) || !screen.LoadImage(ReadFileBytes(screenshot)))
      return ::testing::AssertionFailure() << "no screenshot " << screenshot;
    return MatchesHalfSizeReference(screen, "roads/" + reference + ".png", 24, maxDifferent);
  }

  TempDir dir;
  RoadServers servers{dir.Path()};

 private:
  int runs_ = 0;
};

}  // namespace Testing::Roads
