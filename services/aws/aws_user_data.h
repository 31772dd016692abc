#pragma once
// AWSUserData: the own event backend's user record (user id, sessions, app version, the last
// fetched remote configuration), stored as JSON under the settings key "AWSUserData". Every
// change saves at once.
#include <cstdint>
#include <string>

#include "engine/io/json.h"

namespace Velmo::Analytics {

// One value of the backend's per-user remote configuration.
struct RemoteConfigSetting {
  std::string Value;
  std::string ValueOrigin;
};
using RemoteConfigMap = nlohmann::ordered_map<std::string, RemoteConfigSetting>;

class AWSUserData {
 public:
  static constexpr const char* kStoreKey = "AWSUserData";

  std::string UserId;
  std::string CurrentSessionId;
  int32_t NumTotalSession = 0;
  int64_t FirstSessionStart = 0;  // unix seconds
  int64_t CurrentSessionStart = 0;
  int64_t CurrentSessionStop = 0;
  std::string AppVersion;
  RemoteConfigMap RemoteConfig;

  // The stored record; a fresh one when there is none or it does not read (logged).
  static AWSUserData Init();
  // A new user: new ids, no session, first session now, the running version.
  static AWSUserData Fresh();

  void Save() const;
  // A new session starts now (count + 1, new session id), saved.
  void NewSession();
  // The session stops now, saved.
  void ApplicationLostFocus();

  Engine::Json::Value ToJson() const;
  static AWSUserData FromJson(const Engine::Json::Value& json);
  static Engine::Json::Value ToJson(const RemoteConfigMap& config);
  // Throws Engine::JsonError when a setting is not {"value": text, "value_origin": text}.
  static RemoteConfigMap RemoteConfigFromJson(const Engine::Json::Value& json);
};

// Now, in unix seconds of the game clock.
int64_t UnixNow();

}  // namespace Velmo::Analytics
