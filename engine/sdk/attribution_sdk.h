#pragma once
// AttributionSdk: the engine's stand-in for the attribution SDK. The game configures it once
// (app token, environment, log level, Facebook app id, external device id, cost data) and
// starts it; the stand-in records the configuration with the start
// ("<persistent>/sdk/attribution.jsonl"; the app token only as a fingerprint) and attributes
// nothing.
//
// Test control: Recorder().FailNext("Start", n) makes the next n starts throw
// std::runtime_error, as a broken SDK would; a failed start leaves the SDK not started.
#include <optional>
#include <string>

#include "engine/io/json.h"
#include "engine/sdk/call_recorder.h"

namespace Engine::Sdk {

enum class AttributionEnvironment { Sandbox, Production };
// The SDK's log levels.
enum class AttributionLogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6, Suppress = 7 };

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  std::string facebookAppId;
  std::string externalDeviceId;
  bool costDataInAttribution = false;
  // As recorded: the app token as a fingerprint, the environment as "sandbox" or "production",
  // the log level as its number.
  Json::Value ToJson() const;
};

class AttributionSdk {
 public:
  static CallRecorder& Recorder();

  // Records {"call": "Start", "config": ...}; throws when told to fail.
  static void Start(const AttributionConfig& config);
  static bool IsStarted();
  // The configuration of the last successful start, if any.
  static std::optional<AttributionConfig> StartedConfig();
};

}  // namespace Engine::Sdk
