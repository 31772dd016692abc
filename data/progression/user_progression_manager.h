#pragma once
// UserProgressionManager: the static store of the synced progression record, kept as JSON text
// under a settings key. It checks and upgrades the record's schema when it is loaded, raises
// OnSaved and OnReset, and holds the dormant synchronisation client.
//
// A stored text that cannot be read at all (not JSON, or an upgrade that throws) does not stop
// the start-up: Init keeps the text under "<key>.backup", logs a warning naming that key, and
// starts from an empty record, which it writes back. A record of a newer schema is never
// overwritten during the run. Main thread only; the state lives as long as the application.
#include <functional>
#include <memory>
#include <string>

#include "data/progression/a_user_progression_data.h"
#include "data/progression/progression_version_control.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Velmo::Connect::Progression {

class UserProgressionManager {
 public:
  static constexpr float TimeBetweenAutoUpdates = 60.0f;

  static void Init(std::shared_ptr<const IUserProgressionDataFactory> dataFactory,
                   std::shared_ptr<const IUserProgressionDataUpgrader> dataUpgrader, const std::string& versionControlBaseUrl,
                   const std::string& prefsKey, bool& retrievedFromPrefs);
  // Null until Init.
  static std::shared_ptr<AUserProgressionData> Data();
  template <class T>
  static T* DataAs() {
    return dynamic_cast<T*>(Data().get());
  }
  // Nothing happens before Init.
  static void SaveToLocal();
  static void Reset();
  static bool HasAlreadyExchangedDataWithServer();
  static bool ResetIfHasAlreadyExchangedDataWithServer();
  static void LoadLocalSave(const std::string& text);

  static std::string PrefsKey();
  // Where an unreadable stored text is kept.
  static std::string BackupKey() { return PrefsKey() + ".backup"; }
  static bool IsLocalSchemaOutdated();
  static bool IsFetchingOrPushing();
  static bool HasAlreadyFetchedDataDuringThisSession();
  static bool IsRemoteUpdaterRunning();

  static std::string Serialize(const AUserProgressionData& data, JsonSerializationTarget target);
  // Null for an empty text or JSON null; throws Engine::JsonError for a document it cannot read.
  static std::shared_ptr<AUserProgressionData> Deserialize(const std::string& text, JsonSerializationTarget target);
  // Throws MigrationException "AUserProgressionData version upgrade as thrown an exception.".
  static std::shared_ptr<AUserProgressionData> LoadFromSaveData(const std::string& text, JsonSerializationTarget target,
                                                                SaveDataStatus& status);

  static Engine::Event<const AUserProgressionData&>& OnSaved();
  static Engine::Event<const AUserProgressionData&>& OnReset();

  // Dormant synchronisation (nothing in the game starts it).
  static void MergeWithRemote(const std::function<void(bool)>& onComplete);
  static void FetchAndPush(const std::function<void(VersionControlCallResult)>& onComplete);
  static void PushToRemote(const std::function<void(VersionControlCallResult)>& onComplete);
  static void PushToRemoteIfDirty(const std::function<void(VersionControlCallResult)>& onComplete);
  static void WaitForRemoteOperationsCompletion(Engine::Component& holder, std::function<void()> onComplete);
  static void StartRemoteUpdater(Engine::Component& holder);
  static void StopRemoteUpdater();

  // The version control (null before Init).
  static ProgressionVersionControl* VersionControl();
};

}  // namespace Velmo::Connect::Progression
