/*
 * Loads, changes and saves the user record as one JSON text in the settings store. Init reads it
 * through FromJson or falls back to Fresh, and NewSession and ApplicationLostFocus change the
 * session fields and write the whole record back. The remote configuration has its own pair of
 * converters, and RemoteConfigFromJson also reads the server's answer, so both sources must have
 * the same shape.
 */
#include "services/aws/aws_user_data.h"

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "engine/platform/device.h"
#include "foundation/util/date_time_utility.h"

namespace Velmo::Analytics {

using Engine::Json::Value;

int64_t UnixNow() {
  using Velmo::Utility::DateTimeUtility;
  return DateTimeUtility::ToUtcUnixTime(DateTimeUtility::GameUtcNow());
}

// Nothing is saved here; the record reaches the store with its first Save, such as the one in
// NewSession. That call also replaces the session id made here.
AWSUserData AWSUserData::Fresh() {
  AWSUserData d;
  d.UserId = Engine::Guid::NewV4();
  d.CurrentSessionId = Engine::Guid::NewV4();
  d.FirstSessionStart = UnixNow();
  d.AppVersion = Engine::Device::Current().App().version;
  return d;
}

AWSUserData AWSUserData::Init() {
  const std::string text = Engine::SettingsStore::GetString(kStoreKey);
  if (Engine::Json::IsEmptyOrNull(text)) return Fresh();
  try {
    return FromJson(Engine::Json::Parse(text));
  } catch (const std::exception&) {
    // The unreadable text stays in the store until the next Save overwrites it, and the user goes
    // on under a new UserId.
    Engine::Debug::LogError("Cannot parse store format for AWSUserData. Will start a fresh payload");
    return Fresh();
  }
}

void AWSUserData::Save() const {
  Engine::SettingsStore::SetString(kStoreKey, Engine::Json::Write(ToJson()));
  Engine::SettingsStore::Save();
}

void AWSUserData::NewSession() {
  ++NumTotalSession;
  CurrentSessionId = Engine::Guid::NewV4();
  CurrentSessionStart = UnixNow();
  Save();
}

void AWSUserData::ApplicationLostFocus() {
  CurrentSessionStop = UnixNow();
  Save();
}

Value AWSUserData::ToJson(const RemoteConfigMap& config) {
  Value map = Value::object();
  for (const auto& [key, setting] : config) map[key] = {{"value", setting.Value}, {"value_origin", setting.ValueOrigin}};
  return map;
}

RemoteConfigMap AWSUserData::RemoteConfigFromJson(const Value& json) {
  if (!json.is_object()) throw Engine::JsonError("The remote configuration is not a JSON object.");
  RemoteConfigMap map;
  for (const auto& [key, setting] : json.items()) {
    // One entry that is not an object rejects the whole map, while a missing value or origin just
    // becomes empty text.
    if (!setting.is_object()) throw Engine::JsonError("The remote setting '" + key + "' is not an object.");
    map[key] = {Engine::Json::Optional<std::string>(setting, "value").value_or(""),
                Engine::Json::Optional<std::string>(setting, "value_origin").value_or("")};
  }
  return map;
}

Value AWSUserData::ToJson() const {
  return {{"user_id", UserId},
          {"current_session_id", CurrentSessionId},
          {"num_total_session", NumTotalSession},
          {"first_session_start", FirstSessionStart},
          {"current_session_start", CurrentSessionStart},
          {"current_session_stop", CurrentSessionStop},
          {"app_version", AppVersion},
          {"remote_config", ToJson(RemoteConfig)}};
}

AWSUserData AWSUserData::FromJson(const Value& json) {
  using Engine::Json::Optional;
  if (!json.is_object()) throw Engine::JsonError("The user record is not a JSON object.");
  AWSUserData d;
  // The only required field: a record without it throws, and Init starts a fresh one. The others
  // fall back to a default; a missing stop time becomes 0, which makes the next GotFocus open a
  // new session.
  d.UserId = Engine::Json::Required<std::string>(json, "user_id");
  d.CurrentSessionId = Optional<std::string>(json, "current_session_id").value_or("");
  d.NumTotalSession = Optional<int32_t>(json, "num_total_session").value_or(0);
  d.FirstSessionStart = Optional<int64_t>(json, "first_session_start").value_or(0);
  d.CurrentSessionStart = Optional<int64_t>(json, "current_session_start").value_or(0);
  d.CurrentSessionStop = Optional<int64_t>(json, "current_session_stop").value_or(0);
  d.AppVersion = Optional<std::string>(json, "app_version").value_or("");
  // An absent or null configuration leaves the map empty, but a malformed one throws and so costs
  // the whole record, not just this part.
  if (const Value* config = Engine::Json::Find(json, "remote_config"); config && !config->is_null())
    d.RemoteConfig = RemoteConfigFromJson(*config);
  return d;
}

}  // namespace Velmo::Analytics
