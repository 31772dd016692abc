/*
 * Records each attempt to start with its configuration and remembers the last one that succeeded,
 * in a service of the current application. Start writes the record first, then asks the recorder
 * whether to fail, and only then stores the configuration that IsStarted and StartedConfig answer
 * from.
 */
#include "engine/sdk/attribution_sdk.h"

#include <memory>
#include <stdexcept>

#include "engine/core/application.h"

namespace Engine::Sdk {
namespace {

struct AttributionSdkState final : Service {
  std::unique_ptr<CallRecorder> recorder;
  std::optional<AttributionConfig> started;
  CallRecorder& GetRecorder() {
    if (!recorder) recorder = std::make_unique<CallRecorder>("attribution");
    return *recorder;
  }
};

AttributionSdkState& State() { return Application::Current().GetService<AttributionSdkState>(); }

}  // namespace

Json::Value AttributionConfig::ToJson() const {
  return Json::Value::object({
      {"appToken", CallRecorder::Fingerprint(appToken)},
      {"environment", environment == AttributionEnvironment::Production ? "production" : "sandbox"},
      {"logLevel", static_cast<int>(logLevel)},
      {"facebookAppId", facebookAppId},
      {"externalDeviceId", externalDeviceId},
      {"costDataInAttribution", costDataInAttribution},
  });
}

CallRecorder& AttributionSdk::Recorder() { return State().GetRecorder(); }

void AttributionSdk::Start(const AttributionConfig& config) {
  auto& state = State();
  state.GetRecorder().Record("Start", Json::Value::object({{"config", config.ToJson()}}));
  // The attempt is already on record when this throws. The stored configuration is untouched, so
  // an earlier successful start stays in force.
  if (state.GetRecorder().ShouldFail("Start")) throw std::runtime_error("The attribution SDK failed to start");
  state.started = config;
}

bool AttributionSdk::IsStarted() { return State().started.has_value(); }

std::optional<AttributionConfig> AttributionSdk::StartedConfig() { return State().started; }

}  // namespace Engine::Sdk
