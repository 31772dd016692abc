/*
 * Opens, installs and repairs the two databases behind the static operations. Awake registers the
 * instance and opens what is on disk; Setup then brings the content database up to date from its
 * bundle and migrates the save database. The content can be replaced from the bundle, so a damaged
 * copy is installed again, while a damaged save is set aside and started anew. The stored checksum
 * links the steps: it is written after the copy and its release dates are done, and decides at the
 * next start whether to install.
 */
#include "data/databases/sparvo_db.h"

#include <stdexcept>

#include "data/data_sources.h"
#include "data/databases/save_schema.h"
#include "data/databases/sparvo_bundles.h"
#include "data/rows/drawings_override.h"
#include "engine/core/log.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/settings_store.h"
#include "foundation/prefs/player_props.h"
#include "foundation/util/date_time_utility.h"

namespace Velmo::Sparvo {
namespace {

void RequireContentTables(Engine::Sql::Database& db) {
  for (const char* table : {"Drawing", "ByNumber", "SparvoCategory"})
    if (!db.TableExists(table)) throw std::runtime_error(std::string("missing table ") + table);
}

// The shipped content database must open, pass SQLite's quick check and hold its three tables.
void VerifyContentDatabase(Engine::Sql::Database& db) {
  SqliteDatabaseFile::QuickCheck(db);
  RequireContentTables(db);
}

}  // namespace

// Throws instead of returning null, so the static operations need no check of their own; call them
// between Awake and OnDestroy.
SparvoDB& SparvoDB::Current() {
  SparvoDB* db = instance_.Get();
  if (!db) throw std::logic_error("[SparvoDB] There is no SparvoDB in the scene");
  return *db;
}

Engine::Sql::Database& SparvoDB::Content() { return Current().content_.Db(); }
Engine::Sql::Database& SparvoDB::Save() { return Current().save_.Db(); }

void SparvoDB::Awake() {
  initialized_ = false;
  instance_ = Engine::Ref<SparvoDB>(this);
  PrefsSources::SetUnlockedGemCounter(this);
  PrepareDatabases();
}

void SparvoDB::OnDestroy() {
  // Another component may have registered itself since; its instance and counter must survive the
  // end of this one.
  if (instance_.Get() == this) {
    instance_.Reset();
    initialized_ = false;
  }
  if (PrefsSources::UnlockedGemCounter() == this) PrefsSources::SetUnlockedGemCounter(nullptr);
  content_.Close();
  save_.Close();
}

void SparvoDB::PrepareDatabases() {
  // Set before the first Init, so that the working copy opened here is checked as well.
  content_.SetVerifier(VerifyContentDatabase);
  try {
    content_.Init();  // the installed working copy, if any
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
  save_.SetSchemaScript("Creation", SaveSchema::CreateScript());
  save_.SetWriteAheadLog(true);  // a save is written after every step of play
  saveRecovered_ = false;
  // Must come before Init, which is to find either a sound file or none. Verify accepts a file
  // without both tables, so a new save is not taken for a damaged one.
  if (const auto damage = save_.SetAsideIfDamaged(SaveSchema::Verify)) {
    Engine::Debug::LogError("[SparvoDB] The save database " + save_.WorkingPath() + " is damaged (" + *damage +
                            "; a new one is started.");
    saveRecovered_ = true;
  }
  try {
    save_.Init();
    SaveSchema::EnsureQueryIndexes(save_.Db());
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
}

Engine::Routine SparvoDB::Setup() {
  co_await InstallReadOnlyDb();
  ExecuteMigrationPathIfNeeded();
  initialized_ = true;
}

Engine::Routine SparvoDB::InstallReadOnlyDb() {
  content_.SetWorkingName(ContentWorkingName);
  std::string checksum;
  try {
    checksum = Engine::Resources::LoadText("FullDB_md5").value_or("");
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
  // A stored checksum counts only with a sound working copy to go with it.
  const bool installed = !checksum.empty() && checksum == PlayerProps::Database_md5() && Engine::Files::Exists(content_.WorkingPath());
  // An empty packaged checksum never counts as installed, so without that resource the content is
  // installed at each start.
  if (installed) {
    if (const auto damage = content_.SetAsideIfDamaged(RequireContentTables)) {
      Engine::Debug::LogError("[SparvoDB] The content database " + content_.WorkingPath() + " is damaged (" + *damage +
                              "; it is installed again from its bundle.");
      // Forgetting the checksum makes the next start install again if this run stops before the
      // new copy is complete.
      PlayerProps::SetDatabase_md5("");
    }
  }
  // The file is looked for again because the damage check above may have set it aside; in that
  // case control goes on to the installation.
  if (installed && Engine::Files::Exists(content_.WorkingPath())) {
    Engine::Debug::Log("[SparvoDB] FullDB already installed");
    content_.SetOverwrite(false);
    content_.ClearDatabaseFile();
    try {
      content_.Init();
    } catch (const std::exception& e) {
      Engine::Debug::LogException(e);
    }
    co_return;
  }
  Engine::Debug::Log("[SparvoDB] FullDB needs to be installed");
  co_await AssetBundleManagerExtensions::LoadAsyncAssetBundle(SparvoBundles::database);
  auto asset = AssetBundleManagerExtensions::LoadAssetBundleAsset<Engine::BytesAsset>(SparvoBundles::database, "FullDB");
  std::vector<uint8_t> bytes;
  // Copied out before the bundle is unloaded together with its objects.
  if (asset) bytes = asset->Bytes();
  AssetBundleManagerExtensions::UnloadAssetBundle(SparvoBundles::database, true);
  asset.reset();
  if (bytes.empty()) {
    Engine::Debug::LogError("[SparvoDB] The bundle database holds no FullDB: the content database is not installed");
    co_return;
  }
  InstallFromBundleAsset(std::move(bytes), checksum);
}

// Returns true only when the copy is in place, the release dates are handled and the checksum is
// stored. The bytes and the overwrite flag are cleared on success and failure alike, so that a
// later Init opens the file instead of replacing it.
bool SparvoDB::InstallFromBundleAsset(std::vector<uint8_t> bytes, const std::string& checksum) {
  content_.SetDatabaseFile(std::move(bytes));
  content_.SetOverwrite(true);
  try {
    content_.Init();
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("[SparvoDB] FullDB could not be installed: ") + e.what());
    content_.ClearDatabaseFile();
    content_.SetOverwrite(false);
    try {
      content_.Init();  // the copy installed before, if any
    } catch (const std::exception& reopen) {
      Engine::Debug::LogException(reopen);
    }
    return false;
  }
  content_.ClearDatabaseFile();
  content_.SetOverwrite(false);
  // On false the new checksum is not stored. When an update brought a different checksum, the old
  // one stays and the next start installs again.
  if (!ApplyReleaseDateOverrides()) return false;
  PlayerProps::SetDatabase_md5(checksum);
  return true;
}

// Missing or unreadable overrides return true, as installing again would not change them; a failed
// database write returns false. The updates share one transaction, so either the whole set of
// dates is applied or none.
bool SparvoDB::ApplyReleaseDateOverrides() {
  const Engine::DateTime first = GetOrInitializeFirstLaunchDateTime();
  const char* name = DataSources::NumberColoringModeEnabled() ? "NumberColoringDrawingsOverride" : "DefaultDrawingsOverride";
  DrawingsOverride overrides;
  try {
    const auto text = Engine::Resources::LoadText(name);
    if (!text) {
      Engine::Debug::LogWarning(std::string("[SparvoDB] No release-date overrides: the resource ") + name + " is missing");
      return true;
    }
    overrides = DrawingsOverride::FromJson(*text);
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("[SparvoDB] The release-date overrides ") + name + " do not read: " + e.what());
    return true;
  }
  try {
    auto& db = Content();
    auto transaction = db.BeginTransaction();
    auto withStatus = db.Prepare("UPDATE Drawing SET releaseDate = ?, status = ? WHERE id=?");
    auto dateOnly = db.Prepare("UPDATE Drawing SET releaseDate = ? WHERE id=?");
    for (const DrawingsOverrideEntry& entry : overrides.entries) {
      // Dates count from the first launch: with a first launch at "2024-05-01 09:59", a dayOffset
      // of 3 gives "2024-05-04 09:59".
      const std::string date = first.AddDays(entry.dayOffset).ToString(FirstLaunchDateTimeFormat);
      for (const DrawingsOverrideData& drawing : entry.drawings) {
        if (overrides.overrideStatus) {
          withStatus.BindAll(date, drawing.status, drawing.id);
          withStatus.Run();
        } else {
          dateOnly.BindAll(date, drawing.id);
          dateOnly.Run();
        }
      }
    }
    transaction.Commit();
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("[SparvoDB] The release-date overrides failed: ") + e.what());
    return false;
  }
  return true;
}

Engine::DateTime SparvoDB::GetOrInitializeFirstLaunchDateTime() {
  const std::string value = Engine::SettingsStore::GetString(FirstLaunchDateKey);
  // A value with a dot is replaced without a warning; other text that does not parse is logged
  // first.
  if (!value.empty() && value.find('.') == std::string::npos) {
    if (auto date = Engine::DateTime::TryParseExact(value, FirstLaunchDateTimeFormat)) return *date;
    Engine::Debug::LogWarning(std::string("Invalid format for ") + FirstLaunchDateKey + ": '" + value + "'. Reinitializing.");
  }
  // Two seconds back, and the format then drops the seconds: 10:00:01 is stored as 09:59. A
  // drawing dated this way is already in the past when it is first compared with the clock.
  const Engine::DateTime now = Velmo::Utility::DateTimeUtility::GameNow().AddSeconds(-2);
  Engine::SettingsStore::SetString(FirstLaunchDateKey, now.ToString(FirstLaunchDateTimeFormat));
  Engine::SettingsStore::Save();
  return now;
}

void SparvoDB::SetFirstDrawings(const std::vector<std::string>& ids) {
  const std::string date = Velmo::Utility::DateTimeUtility::GameNow().AddSeconds(-2).ToString(FirstLaunchDateTimeFormat);
  // Each update stands alone, and an id without a row changes nothing.
  for (const std::string& id : ids) Content().Execute("UPDATE Drawing SET releaseDate = ? WHERE id = ?", date, id);
}

std::string SparvoDB::LimitDateForTodayDrawing() {
  // The digits 23:59 stand in the format as they are. The text has the same shape as the stored
  // release dates, so comparing the strings compares the times.
  return Velmo::Utility::DateTimeUtility::GameNow().ToString("yyyy-MM-dd 23:59");
}

}  // namespace Velmo::Sparvo
