/*
 * Keeps one progression record in memory, in the local settings and, through
 * ProgressionVersionControl, on a server. Init must come first: it loads the stored text and sets
 * the head record that Data() then hands out. Callers change that record and call SaveToLocal,
 * which stamps it, stores it and marks it as unsent. Pushing needs a signed-in user and an earlier
 * successful fetch, and AutoUpdater repeats fetch and push while changes are waiting. All of this
 * shares the StoreState service of the current application.
 */
#include "data/progression/user_progression_manager.h"

#include "data/data_sources.h"
#include "data/progression/schema_check.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/io/settings_store.h"

namespace Velmo::Connect::Progression {
namespace {

struct StoreState final : Engine::Service {
  std::shared_ptr<const IUserProgressionDataFactory> factory;
  std::shared_ptr<const IUserProgressionDataUpgrader> upgrader;
  std::string baseUrl;
  std::string prefsKey;
  // Null until Init; the methods below take that as "not set up" and do nothing or report failure.
  std::unique_ptr<ProgressionVersionControl> versionControl;
  // Raised by SaveToLocal and Reset, lowered when a push starts.
  bool modifiedSinceLastPush = false;
  // A newer schema's text is never overwritten during the run.
  bool writesBlocked = false;
  Engine::Event<const AUserProgressionData&> onSaved;
  Engine::Event<const AUserProgressionData&> onReset;
  // The lowest float makes the time since the last update huge, so this limit does not delay the
  // first automatic update.
  float lastAutoUpdate = std::numeric_limits<float>::lowest();
  bool updaterRunning = false;
  Engine::RoutineHandle updater;
  Engine::Ref<Engine::Component> updaterHolder;
};

StoreState& State() { return Engine::Application::Current().GetService<StoreState>(); }

// The event fires even when writing is blocked, so listeners still follow the record in memory.
// The local form is written, without the members meant only for the cloud.
void Write(const AUserProgressionData& data, bool reset) {
  StoreState& state = State();
  if (!state.writesBlocked) {
    Engine::SettingsStore::SetString(state.prefsKey, UserProgressionManager::Serialize(data, JsonSerializationTarget::Local));
    Engine::SettingsStore::Save();
  }
  (reset ? state.onReset : state.onSaved).Invoke(data);
}

float Now() { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); }

// The order of the checks decides the answer: without a store or a signed-in user it is Canceled,
// with nothing to send it is Success, and without a successful fetch in this session it is
// Canceled, so server data that was not yet seen is not pushed over.
void PushInternal(PushFlags flags, const std::function<void(VersionControlCallResult)>& onComplete) {
  StoreState& state = State();
  auto complete = [&](VersionControlCallResult result) {
    if (onComplete) onComplete(result);
  };
  if (!state.versionControl || !Velmo::Sparvo::DataSources::IsUserSignedIn()) return complete(VersionControlCallResult::Canceled);
  if (flags != PushFlags::IgnoreDirtyCheck && !state.modifiedSinceLastPush) return complete(VersionControlCallResult::Success);
  if (!state.versionControl->HasAlreadySuccessfullyFetchedDuringThisSession) return complete(VersionControlCallResult::Canceled);
  // Lowered before the push starts, so a save made while it is running raises the flag again and
  // its change is sent next time.
  state.modifiedSinceLastPush = false;
  // The callback may run after this function has returned, so it holds its own copy of onComplete.
  // It uses Write, not SaveToLocal, because storing the pushed record must not mark it as changed
  // or move UpdatedAt.
  state.versionControl->Push(false, [onComplete](VersionControlCallResult result) {
    if (result == VersionControlCallResult::Success) Write(*UserProgressionManager::Data(), false);
    if (onComplete) onComplete(result);
  });
}

Engine::Routine AutoUpdater() {
  StoreState& state = State();
  state.updaterRunning = true;
  while (state.versionControl && !state.versionControl->IsLocalSchemaOutdated) {
    // Unsent changes alone are not enough: the interval must have passed both since the last
    // automatic round and since the last push, so a manual push also delays the next round.
    auto allowed = Engine::WaitUntil([&state] {
      const float now = Now();
      return state.modifiedSinceLastPush && now - state.lastAutoUpdate >= UserProgressionManager::TimeBetweenAutoUpdates &&
             now - state.versionControl->LastPushTime >= UserProgressionManager::TimeBetweenAutoUpdates;
    });
    co_await allowed;
    // Set before the request, so a failed round waits the full interval too; a failed fetch leaves
    // the dirty flag raised and is tried again then.
    state.lastAutoUpdate = Now();
    UserProgressionManager::FetchAndPush(nullptr);
    // Waits for the round to end, so the loop does not start another on top of it.
    auto idle = Engine::WaitWhile([&state] { return state.versionControl && state.versionControl->IsFetchingOrPushing(); });
    co_await idle;
  }
  state.updaterRunning = false;
}

}  // namespace

void UserProgressionManager::Init(std::shared_ptr<const IUserProgressionDataFactory> dataFactory,
                                  std::shared_ptr<const IUserProgressionDataUpgrader> dataUpgrader,
                                  const std::string& versionControlBaseUrl, const std::string& prefsKey,
                                  bool& retrievedFromPrefs) {
  StoreState& state = State();
  state.factory = std::move(dataFactory);
  state.upgrader = std::move(dataUpgrader);
  state.baseUrl = versionControlBaseUrl;
  state.prefsKey = prefsKey;
  state.writesBlocked = false;
  state.versionControl = std::make_unique<ProgressionVersionControl>(state.baseUrl, state.factory);
  // Tells the caller whether a stored record existed, even if it then turns out to be unreadable.
  retrievedFromPrefs = Engine::SettingsStore::HasKey(prefsKey);
  if (!retrievedFromPrefs) return;
  const std::string text = Engine::SettingsStore::GetString(prefsKey);
  SaveDataStatus status = SaveDataStatus::Corrupted;
  std::shared_ptr<AUserProgressionData> data;
  try {
    // LoadFromSaveData wraps everything it throws in MigrationException, so the one catch below
    // covers parse, upgrade and member errors alike.
    data = LoadFromSaveData(text, JsonSerializationTarget::Local, status);
  } catch (const MigrationException& e) {
    // The text must be copied to the backup key here, because the Corrupted status makes
    // SaveToLocal overwrite the original below.
    Engine::SettingsStore::SetString(BackupKey(), text);
    Engine::Debug::LogWarning("[UserProgressionManager] The record under " + prefsKey + " could not be read (" +
                              e.InnerMessage() + "); its text is kept under " + BackupKey() +
                              " and the record starts empty.");
    data = state.factory->Empty();
    status = SaveDataStatus::Corrupted;
  }
  state.versionControl->SetHead(data);
  if (status == SaveDataStatus::Upgraded || status == SaveDataStatus::Corrupted) SaveToLocal();
  // The head is now an empty record while the newer text stays in the settings. Neither
  // SaveToLocal nor Reset can overwrite that text until Init runs again.
  if (status == SaveDataStatus::NewerSchemaVersion) state.writesBlocked = true;
}

std::shared_ptr<AUserProgressionData> UserProgressionManager::Data() {
  StoreState& state = State();
  return state.versionControl ? state.versionControl->Head : nullptr;
}

// Marks the record as unsent and stamps it before writing, so the stored text carries the new
// UpdatedAt.
void UserProgressionManager::SaveToLocal() {
  auto data = Data();
  if (!data) return;
  State().modifiedSinceLastPush = true;
  data->UpdatedAt = DateTimeOffset::Now();
  Write(*data, false);
}

void UserProgressionManager::Reset() {
  StoreState& state = State();
  if (!state.versionControl) return;
  // The updater must stop before the version control it polls is replaced; it is not started again
  // here.
  StopRemoteUpdater();
  state.versionControl = std::make_unique<ProgressionVersionControl>(state.baseUrl, state.factory);
  state.modifiedSinceLastPush = true;
  auto data = Data();
  data->UpdatedAt = DateTimeOffset::Now();
  Write(*data, true);
}

// MergeBaseTime at its minimum value means that no exchange with the server has taken place.
bool UserProgressionManager::HasAlreadyExchangedDataWithServer() {
  auto data = Data();
  return data && !(data->MergeBaseTime == DateTimeOffset::MinValue());
}

bool UserProgressionManager::ResetIfHasAlreadyExchangedDataWithServer() {
  const bool exchanged = HasAlreadyExchangedDataWithServer();
  if (exchanged) Reset();
  return exchanged;
}

void UserProgressionManager::LoadLocalSave(const std::string& text) {
  StoreState& state = State();
  if (!state.versionControl) return;
  SaveDataStatus status = SaveDataStatus::Corrupted;
  // The text is read before SetHead is called, so if it throws, the exception reaches the caller
  // and the current record stays in place.
  state.versionControl->SetHead(LoadFromSaveData(text, JsonSerializationTarget::Local, status));
  SaveToLocal();
}

std::string UserProgressionManager::PrefsKey() { return State().prefsKey; }
bool UserProgressionManager::IsLocalSchemaOutdated() {
  auto* vc = VersionControl();
  return vc && vc->IsLocalSchemaOutdated;
}
bool UserProgressionManager::IsFetchingOrPushing() {
  auto* vc = VersionControl();
  return vc && vc->IsFetchingOrPushing();
}
bool UserProgressionManager::HasAlreadyFetchedDataDuringThisSession() {
  auto* vc = VersionControl();
  return vc && vc->HasAlreadySuccessfullyFetchedDuringThisSession;
}
bool UserProgressionManager::IsRemoteUpdaterRunning() { return State().updaterRunning; }
// Not owned by the caller: Init and Reset destroy the object behind this pointer.
ProgressionVersionControl* UserProgressionManager::VersionControl() { return State().versionControl.get(); }

std::string UserProgressionManager::Serialize(const AUserProgressionData& data, JsonSerializationTarget target) {
  Engine::Json::Value object = Engine::Json::Value::object();
  // Relies on the resolver to leave out entries with no write function, such as the read-only half
  // of the list members.
  for (const JsonMember& member : JsonPropertiesResolver(data, target, true)) object[member.key] = member.write(data);
  return Engine::Json::Write(object);
}

std::shared_ptr<AUserProgressionData> UserProgressionManager::Deserialize(const std::string& text,
                                                                           JsonSerializationTarget target) {
  if (Engine::Json::IsEmptyOrNull(text)) return nullptr;
  const Engine::Json::Value object = Engine::Json::Parse(text);
  if (!object.is_object()) throw Engine::JsonError("The record is not a JSON object.");
  auto data = State().factory->NewForDeserialize();
  for (const JsonMember& member : JsonPropertiesResolver(*data, target, false)) {
    // Keys match without regard to case; a missing or null member keeps the value the new record
    // was built with.
    const Engine::Json::Value* value = Engine::Json::FindIgnoreCase(object, member.key);
    if (value != nullptr && !value->is_null()) member.read(*data, *value);
  }
  return data;
}

// Returns a record for every outcome that does not throw, so `status` is the only way to tell an
// empty replacement from real data. For example, if version 0 is found where 1 is current and
// reported as Older, the upgrader edits the parsed map, its text is read and the status is
// Upgraded, which makes Init store the new form.
std::shared_ptr<AUserProgressionData> UserProgressionManager::LoadFromSaveData(const std::string& text,
                                                                                JsonSerializationTarget target,
                                                                                SaveDataStatus& status) {
  StoreState& state = State();
  try {
    std::optional<Engine::Json::Value> map = Engine::Json::Parse(text);
    if (!map->is_object()) {
      Engine::Debug::LogError("[UserProgressionManager] The stored record is not a JSON object.");
      map.reset();
    }
    const int current = state.factory->Empty()->SerializedSchemaVersion();
    int stored = 0;
    // Stays the original text unless an upgrade changes the map; only then is the map written out
    // again.
    std::string readable = text;
    switch (CheckSchemaVersion(map ? &*map : nullptr, current, stored)) {
      case SchemaCheck::Corrupted:
        status = SaveDataStatus::Corrupted;
        return state.factory->Empty();
      case SchemaCheck::Newer:
        status = SaveDataStatus::NewerSchemaVersion;
        return state.factory->Empty();
      case SchemaCheck::Older:
        if (state.upgrader) state.upgrader->UpgradePayload(stored, *map);
        readable = Engine::Json::Write(*map);
        status = SaveDataStatus::Upgraded;
        break;
      case SchemaCheck::UpToDate:
        status = SaveDataStatus::UpToDate;
        break;
    }
    auto data = Deserialize(readable, target);
    if (!data) {
      status = SaveDataStatus::Corrupted;
      return state.factory->Empty();
    }
    return data;
  } catch (...) {
    throw MigrationException("AUserProgressionData version upgrade as thrown an exception.", std::current_exception());
  }
}

Engine::Event<const AUserProgressionData&>& UserProgressionManager::OnSaved() { return State().onSaved; }
Engine::Event<const AUserProgressionData&>& UserProgressionManager::OnReset() { return State().onReset; }

// The result tells whether the pull worked, not whether it changed anything: an unchanged record
// gives true without a save.
void UserProgressionManager::MergeWithRemote(const std::function<void(bool)>& onComplete) {
  auto* vc = VersionControl();
  if (!vc || !Velmo::Sparvo::DataSources::IsUserSignedIn()) {
    if (onComplete) onComplete(false);
    return;
  }
  vc->Pull(
      [onComplete](bool changed) {
        if (changed) SaveToLocal();
        if (onComplete) onComplete(true);
      },
      [onComplete] {
        if (onComplete) onComplete(false);
      });
}

void UserProgressionManager::FetchAndPush(const std::function<void(VersionControlCallResult)>& onComplete) {
  auto* vc = VersionControl();
  if (!vc) {
    if (onComplete) onComplete(VersionControlCallResult::Canceled);
    return;
  }
  // Pushes only after a successful fetch, and then without the dirty check, so an unchanged record
  // is sent as well.
  vc->Fetch(false, [onComplete](VersionControlCallResult result) {
    if (result == VersionControlCallResult::Success)
      PushToRemote(onComplete);
    else if (onComplete)
      onComplete(result);
  });
}

void UserProgressionManager::PushToRemote(const std::function<void(VersionControlCallResult)>& onComplete) {
  PushInternal(PushFlags::IgnoreDirtyCheck, onComplete);
}

void UserProgressionManager::PushToRemoteIfDirty(const std::function<void(VersionControlCallResult)>& onComplete) {
  PushInternal(PushFlags::None, onComplete);
}

// When nothing is running, onComplete is called at once, before this method returns; otherwise it
// runs later in a routine of the holder.
void UserProgressionManager::WaitForRemoteOperationsCompletion(Engine::Component& holder, std::function<void()> onComplete) {
  if (!IsFetchingOrPushing()) {
    if (onComplete) onComplete();
    return;
  }
  // The callback is passed as a parameter, not captured: the coroutine keeps its parameters, while
  // the lambda object is gone once this statement ends.
  holder.StartRoutine([](std::function<void()> done) -> Engine::Routine {
    auto idle = Engine::WaitWhile([] { return IsFetchingOrPushing(); });
    co_await idle;
    if (done) done();
  }(std::move(onComplete)));
}

void UserProgressionManager::StartRemoteUpdater(Engine::Component& holder) {
  StoreState& state = State();
  // One updater at a time: a second call is ignored, even with another holder.
  if (state.updaterRunning) return;
  state.updaterHolder = Engine::Ref<Engine::Component>(&holder);
  state.updater = holder.StartRoutine(AutoUpdater());
}

void UserProgressionManager::StopRemoteUpdater() {
  StoreState& state = State();
  // The holder may already be gone, and then only the state is cleared.
  if (auto* holder = state.updaterHolder.Get(); holder && state.updaterRunning) holder->StopRoutine(state.updater);
  // A stopped routine does not reach the line at its end that clears this flag, so it is cleared
  // here; otherwise StartRemoteUpdater would refuse to start again.
  state.updaterRunning = false;
  state.updaterHolder.Reset();
}

}  // namespace Velmo::Connect::Progression
