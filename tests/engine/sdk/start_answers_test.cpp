// The attribution stand-in's start and the ad stand-in's start answers.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/sdk/ad_sdk.h"
#include "engine/sdk/attribution_sdk.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Sdk::AdSdk;
using Engine::Sdk::AttributionSdk;

// Gives each test its own persistent directory, so recordings of different tests do not mix.
class StartAnswersTest : public Testing::EngineTest {
 protected:
  StartAnswersTest() { Engine::Paths::SetPersistent(dir.Path()); }
  ~StartAnswersTest() override { Engine::Paths::Reset(); }
  Testing::TempDir dir;
};

// Builds a configuration with recognisable values, which the tests look for in the recording.
Engine::Sdk::AttributionConfig SampleConfig() {
  Engine::Sdk::AttributionConfig config;
  config.appToken = "attribution-token-42";
  config.environment = Engine::Sdk::AttributionEnvironment::Production;
  config.logLevel = Engine::Sdk::AttributionLogLevel::Error;
  config.facebookAppId = "7319846270935824";
  config.externalDeviceId = "user-1";
  config.costDataInAttribution = true;
  return config;
}

TEST_F(StartAnswersTest, AttributionRecordsItsConfigurationWithTheTokenAsAFingerprint) {
  AttributionSdk::Start(SampleConfig());
  EXPECT_TRUE(AttributionSdk::IsStarted());
  EXPECT_EQ(AttributionSdk::StartedConfig()->externalDeviceId, "user-1");
  const auto calls = AttributionSdk::Recorder().CallsNamed("Start");
  ASSERT_EQ(calls.size(), 1u);
  // The token appears only as its fingerprint. The environment is written as a lower-case word and
  // the log level as a number.
  EXPECT_EQ(calls[0]["config"], (Engine::Json::Value{{"appToken", Engine::Sdk::CallRecorder::Fingerprint("attribution-token-42")},
                                                     {"environment", "production"},
                                                     {"logLevel", 5},
                                                     {"facebookAppId", "7319846270935824"},
                                                     {"externalDeviceId", "user-1"},
                                                     {"costDataInAttribution", true}}));
  // The file is checked besides the recorder's memory, since the token must not be found there
  // either.
  const std::string file = Engine::Files::ReadAllText(AttributionSdk::Recorder().File());
  EXPECT_EQ(file.find("attribution-token-42"), std::string::npos);
  EXPECT_NE(file.find("\"logLevel\":5"), std::string::npos);
}

TEST_F(StartAnswersTest, AnAttributionStartToldToFailThrowsAndLeavesItStopped) {
  // The failure applies to one start only, which is why the second attempt below succeeds without
  // a reset.
  AttributionSdk::Recorder().FailNext("Start");
  EXPECT_THROW(AttributionSdk::Start(SampleConfig()), std::runtime_error);
  EXPECT_FALSE(AttributionSdk::IsStarted());
  AttributionSdk::Start(SampleConfig());  // the next one works
  EXPECT_TRUE(AttributionSdk::IsStarted());
  // The failed attempt is recorded as well as the one that worked.
  EXPECT_EQ(AttributionSdk::Recorder().CallsNamed("Start").size(), 2u);
}

TEST_F(StartAnswersTest, TheAdSdkStartAnswersInTheNextFrameLateOrNever) {
  struct Case {
    const char* name;
    double latency;
    bool never;
    int framesBefore;  // frames of 0.1 s without an answer
  };
  // With frames of 0.1 s, a latency of 12 s takes 120 frames: after 119 frames, at 11.9 s, there
  // must be no answer yet. The case that never answers is watched for 300 frames, or 30 s.
  const Case cases[] = {{"next frame", 0, false, 0}, {"late", 12, false, 119}, {"never", 0, true, 300}};
  for (const auto& c : cases) {
    Engine::Application run;  // a fresh stand-in per case
    // The controls are set after the new Application exists and before Start(), so they apply to
    // this case's run.
    AdSdk::Controls().startLatencySeconds = c.latency;
    AdSdk::Controls().startNeverAnswers = c.never;
    AdSdk::Init({});
    // An optional tells "no answer yet" apart from an answer of false.
    std::optional<bool> answer;
    AdSdk::Start([&](bool success, const std::string&) { answer = success; });
    EXPECT_FALSE(answer) << c.name << ": never inside the call";
    run.Frames(c.framesBefore, 0.1);
    EXPECT_FALSE(answer) << c.name;
    EXPECT_FALSE(AdSdk::IsReady()) << c.name;
    // Two frames take the late case to 12.1 s, past its latency even if the summed steps of 0.1
    // are slightly off.
    run.Frames(2, 0.1);
    EXPECT_EQ(answer, c.never ? std::nullopt : std::optional<bool>(true)) << c.name;
    EXPECT_EQ(AdSdk::IsReady(), !c.never) << c.name;
    EXPECT_EQ(AdSdk::Recorder().CallsNamed("Start").size(), 1u) << c.name;
  }
}

TEST_F(StartAnswersTest, AStartBeforeInitAnswersAFailure) {
  std::optional<bool> answer;
  AdSdk::Start([&](bool success, const std::string&) { answer = success; });
  Frame();
  // An empty optional is not equal to false, so this demands that a failure was really reported
  // and not just that no success came.
  EXPECT_EQ(answer, false);
  EXPECT_FALSE(AdSdk::IsReady());
}

}  // namespace
