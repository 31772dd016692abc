/*
 * Keeps the device's own record in memory, reads it from the settings store and writes it back
 * whole after a setter. The record's getters go through Loaded, which reads it on first use, and
 * the setters through Change, which alters it and then calls SaveToLocal. They share one
 * LocalState held by the application. A write block that a load may leave there stops later saves
 * from reaching the store.
 */
#include "data/progression/user_local_progression.h"

#include "data/databases/sparvo_db.h"
#include "data/progression/schema_check.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "foundation/util/date_time_utility.h"

namespace Velmo::Sparvo {
namespace {

using Velmo::Connect::Progression::MigrationException;
using Status = UserLocalProgressionManager::SaveDataStatus;

// The status describes the last load and does not change when the record is saved.
struct LocalState final : Engine::Service {
  bool loaded = false;
  bool writesBlocked = false;  // the store holds a newer game's record
  Status status = Status::UpToDate;
  UserLocalProgressionData data;
};

LocalState& Current() { return Engine::Application::Current().GetService<LocalState>(); }

}  // namespace

// Reads the stored record (a fresh empty one with import version 0 when there is none).
static void Load(LocalState& state) {
  state.loaded = true;
  state.writesBlocked = false;
  state.status = Status::UpToDate;
  const std::string key(UserLocalProgressionManager::LocalPrefsKey);
  if (!Engine::SettingsStore::HasKey(key)) {
    state.data = UserLocalProgressionData::Empty();
    state.data.SerializedPrefsImportVersion = 0;
    return;
  }
  const std::string text = Engine::SettingsStore::GetString(key);
  try {
    state.data = UserLocalProgressionManager::Load(text, state.status);
  } catch (const MigrationException& e) {
    // The text is copied before a save can replace it under the main key. Only a load that throws
    // comes here; a record that parses but fails the schema check is returned as Corrupted without
    // a throw.
    Engine::SettingsStore::SetString(UserLocalProgressionManager::BackupKey, text);
    Engine::Debug::LogWarning("[UserLocalProgression] The record under " + key + " could not be read (" + e.InnerMessage() +
                              "); its text is kept under " + std::string(UserLocalProgressionManager::BackupKey) +
                              " and the record starts empty.");
    state.data = UserLocalProgressionData::Empty();
    // Load may have set UpToDate before FromJson threw, so the status is set again.
    state.status = Status::Corrupted;
  }
  // Such a record was given back as an empty one, and saving that would wipe the stored newer
  // data.
  if (state.status == Status::NewerSchemaVersion) state.writesBlocked = true;
}

namespace {

LocalState& Loaded() {
  LocalState& state = Current();
  if (!state.loaded) Load(state);
  return state;
}

template <class F>
void Change(F&& change) {
  // Going through Loaded first means that a setter called before any getter alters the stored
  // record, not an unread default. While writes are blocked, the change lives in memory only.
  change(Loaded().data);
  UserLocalProgressionManager::SaveToLocal();
}

}  // namespace

UserLocalProgressionData& UserLocalProgressionManager::Data() { return Loaded().data; }

UserLocalProgressionManager::SaveDataStatus UserLocalProgressionManager::Status() { return Loaded().status; }

void UserLocalProgressionManager::SaveToLocal() {
  LocalState& state = Loaded();
  if (state.writesBlocked) return;
  Engine::SettingsStore::SetString(LocalPrefsKey, Engine::Json::Write(state.data.ToJson()));
  Engine::SettingsStore::Save();
}

UserLocalProgressionData UserLocalProgressionManager::Load(const std::string& text, SaveDataStatus& status) {
  try {
    const Engine::Json::Value map = Engine::Json::Parse(text);
    // An empty object or a bare value such as 5 is valid JSON, so it is caught here, not by the
    // parser.
    if (!map.is_object() || map.empty()) {
      Engine::Debug::LogError("[UserLocalProgression] The save holds no record; an empty record replaces it.");
      status = Status::Corrupted;
      return UserLocalProgressionData::Empty();
    }
    int stored = 0;
    switch (Velmo::Connect::Progression::CheckSchemaVersion(&map, UserLocalProgressionData::SchemaVersion, stored)) {
      case Velmo::Connect::Progression::SchemaCheck::UpToDate:
        status = Status::UpToDate;
        return UserLocalProgressionData::FromJson(map);
      case Velmo::Connect::Progression::SchemaCheck::Newer:
      case Velmo::Connect::Progression::SchemaCheck::Older:  // there is no version below 0
        status = Status::NewerSchemaVersion;
        return UserLocalProgressionData::Empty();
      case Velmo::Connect::Progression::SchemaCheck::Corrupted:
        break;
    }
    status = Status::Corrupted;
    return UserLocalProgressionData::Empty();
  } catch (...) {
    // Parse errors and members that cannot be converted end up here alike; the original error
    // travels inside, and InnerMessage puts it into the caller's warning.
    throw MigrationException("UserLocalProgressionData version upgrade as thrown an exception.", std::current_exception());
  }
}

void UserLocalProgressionManager::CreateFromPrefs() {
  // Current is used instead of Loaded so that the store is read even if something already loaded
  // the record. The call below is qualified because a plain Load would find the class's own
  // function.
  LocalState& state = Current();
  ::Velmo::Sparvo::Load(state);
  if (state.data.SerializedPrefsImportVersion <= 0) SaveToLocal();
}

bool UserLocalProgression::AreNotificationsEnabled() { return Loaded().data.AreNotificationsEnabled; }
void UserLocalProgression::SetAreNotificationsEnabled(bool value) {
  Change([&](auto& d) { d.AreNotificationsEnabled = value; });
}
bool UserLocalProgression::IsOnboardingCompleted() { return Loaded().data.IsOnboardingCompleted; }
void UserLocalProgression::SetIsOnboardingCompleted(bool value) {
  Change([&](auto& d) { d.IsOnboardingCompleted = value; });
}
bool UserLocalProgression::IsFavoriteCategorySelected() { return Loaded().data.IsFavoriteCategorySelected; }
void UserLocalProgression::SetIsFavoriteCategorySelected(bool value) {
  Change([&](auto& d) { d.IsFavoriteCategorySelected = value; });
  // This is a second change with its own save, so switching off writes the record twice.
  if (!value) SetFavoriteCategories({});
}
const std::vector<std::string>& UserLocalProgression::FavoriteCategories() { return Loaded().data.FavoriteCategories; }
void UserLocalProgression::SetFavoriteCategories(std::vector<std::string> value) {
  Change([&](auto& d) { d.FavoriteCategories = std::move(value); });
}
DailyProgress& UserLocalProgression::DailyProgression() { return Loaded().data.DailyProgression; }
void UserLocalProgression::SetDailyProgression(const DailyProgress& value) {
  Change([&](auto& d) {
    // A caller that edited the tree from DailyProgression() and hands it back passes this very
    // object. The copy is then skipped, but Change still saves the edit.
    if (&d.DailyProgression != &value) d.DailyProgression = value;
  });
}
bool UserLocalProgression::WasNotificationsPermissionRequestedOnce() {
  return Loaded().data.WasNotificationsPermissionRequestedOnce;
}
void UserLocalProgression::SetWasNotificationsPermissionRequestedOnce(bool value) {
  Change([&](auto& d) { d.WasNotificationsPermissionRequestedOnce = value; });
}
bool UserLocalProgression::IsKtzGiftCodeAlreadyUsed() { return Loaded().data.IsKtzGiftCodeMothersDay2024AlreadyUsed; }
void UserLocalProgression::SetIsKtzGiftCodeAlreadyUsed(bool value) {
  Change([&](auto& d) { d.IsKtzGiftCodeMothersDay2024AlreadyUsed = value; });
}
Velmo::Connect::Progression::DateTimeOffset UserLocalProgression::LastKtzGiftCodePresentedTime() {
  return Loaded().data.LastKtzGiftCodeMothersDay2024PresentedTime;
}
void UserLocalProgression::SetLastKtzGiftCodePresentedTime(const Velmo::Connect::Progression::DateTimeOffset& value) {
  Change([&](auto& d) { d.LastKtzGiftCodeMothersDay2024PresentedTime = value; });
}
std::string UserLocalProgression::GetCurrentTheme() { return Loaded().data.CurrentTheme; }
void UserLocalProgression::SetCurrentTheme(std::string_view theme) {
  Change([&](auto& d) { d.CurrentTheme = std::string(theme); });
}

bool UserLocalProgression::IsUserFirstDayOnApp() {
  // Calendar dates are compared, not elapsed hours: after a first launch at 23:50 the answer turns
  // false at midnight.
  return SparvoDB::GetOrInitializeFirstLaunchDateTime().Date() == Velmo::Utility::DateTimeUtility::GameNow().Date();
}

}  // namespace Velmo::Sparvo
