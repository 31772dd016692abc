#include "data/progression/user_local_progression.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/io/settings_store.h"

namespace Velmo::Sparvo {
namespace {

constexpr const char* kSchemaVersionKey = "schemaVersion";
constexpr const char* kCurrentThemeKey = "CurrentTheme";

struct State {
  bool loaded = false;
  bool writesBlocked = false;  // the store holds a newer game's record
  UserLocalProgressionManager::SaveDataStatus status = UserLocalProgressionManager::SaveDataStatus::UpToDate;
  UserLocalProgressionData data;
};

State& Current() {
  static State state;
  return state;
}

using Status = UserLocalProgressionManager::SaveDataStatus;

// The schema check of a stored record: its status, logging why a record is corrupted.
Status CheckSchema(const Engine::Json::Value& document) {
  if (!document.is_object() || document.empty()) {
    Engine::Debug::LogError("[UserLocalProgression] The save holds no record; an empty record replaces it.");
    return Status::Corrupted;
  }
  const Engine::Json::Value* version = Engine::Json::Find(document, kSchemaVersionKey);
  if (version == nullptr) {
    Engine::Debug::LogError("Missing key schemaVersion in save.");
    return Status::Corrupted;
  }
  int value = 0;
  try {
    value = Engine::Json::ToInt(*version);
  } catch (const std::exception&) {
    const std::string shown = version->is_string() ? version->get<std::string>() : Engine::Json::Write(*version);
    Engine::Debug::LogError("Bad format for key schemaVersion in save (" + shown + ").");
    return Status::Corrupted;
  }
  if (value < 0) {
    Engine::Debug::LogError("schemaVersion must be a positive integer (" + std::to_string(value) + ").");
    return Status::Corrupted;
  }
  return value > UserLocalProgressionData::SchemaVersion ? Status::NewerSchemaVersion : Status::UpToDate;
}

UserLocalProgressionData Read(const Engine::Json::Value& document) {
  UserLocalProgressionData data;
  data.document = document;
  if (const Engine::Json::Value* theme = Engine::Json::Find(document, kCurrentThemeKey); theme && !theme->is_null()) {
    if (theme->is_string())
      data.CurrentTheme = theme->get<std::string>();
    else
      Engine::Debug::LogError("[UserLocalProgression] CurrentTheme is no text in the save; no theme is taken.");
  }
  return data;
}

void Load(State& state) {
  state = State{};
  state.loaded = true;
  const std::string key(UserLocalProgressionManager::LocalPrefsKey);
  if (!Engine::SettingsStore::HasKey(key)) return;
  const std::string text = Engine::SettingsStore::GetString(key);
  Engine::Json::Value document;
  try {
    document = Engine::Json::Parse(text);
  } catch (const Engine::JsonError& e) {
    Engine::Debug::LogError(std::string("[UserLocalProgression] The save is no JSON; an empty record replaces it: ") + e.what());
    state.status = Status::Corrupted;
    return;
  }
  state.status = CheckSchema(document);
  if (state.status == Status::UpToDate) state.data = Read(document);
  if (state.status == Status::NewerSchemaVersion) state.writesBlocked = true;
}

State& Loaded() {
  State& state = Current();
  if (!state.loaded) Load(state);
  return state;
}

}  // namespace

Engine::Json::Value UserLocalProgressionData::ToJson() const {
  Engine::Json::Value json = document.is_object() ? document : Engine::Json::Value::object();
  json[kSchemaVersionKey] = SerializedSchemaVersion;
  json[kCurrentThemeKey] = CurrentTheme;
  return json;
}

void UserLocalProgressionManager::CreateFromPrefs() { Load(Current()); }

void UserLocalProgressionManager::SaveToLocal() {
  State& state = Loaded();
  if (state.writesBlocked) return;
  Engine::SettingsStore::SetString(LocalPrefsKey, Engine::Json::Write(state.data.ToJson()));
  Engine::SettingsStore::Save();
}

UserLocalProgressionData& UserLocalProgressionManager::Data() { return Loaded().data; }

UserLocalProgressionManager::SaveDataStatus UserLocalProgressionManager::Status() { return Loaded().status; }

std::string UserLocalProgression::GetCurrentTheme() { return UserLocalProgressionManager::Data().CurrentTheme; }

void UserLocalProgression::SetCurrentTheme(std::string_view theme) {
  UserLocalProgressionManager::Data().CurrentTheme = std::string(theme);
  UserLocalProgressionManager::SaveToLocal();
}

}  // namespace Velmo::Sparvo
