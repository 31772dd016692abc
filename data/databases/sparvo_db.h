#pragma once
// SparvoDB: the database layer, one scene component reached statically. It owns the read-only
// content database (installed from the "database" bundle, "<persistent>/FullDB.db") and the
// save database ("<persistent>/SparvoSave.db"); every operation below is static and works on
// the live instance (std::logic_error when there is none). Main thread only.
//
// Content installation: when the packaged checksum text "FullDB_md5" differs from the stored
// "DATABASE_MD5", the bundle's "FullDB" replaces the working copy, which is then checked (it
// opens, passes SQLite's quick check and holds the three tables), the release-date overrides are
// applied, and only then is the checksum stored: an installation cut short at any point runs
// again at the next start.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/databases/sqlite_database_file.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "data/rows/sparvo_category.h"
#include "data/rows/unlocked_asset.h"
#include "engine/core/component.h"
#include "engine/core/date_time.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/prefs/prefs_sources.h"

namespace Velmo::Sparvo {

using DrawingPtr = std::shared_ptr<Drawing>;
using ByNumbersPtr = std::shared_ptr<ByNumbers>;
using CreationPtr = std::shared_ptr<Creation>;

// One unlocked asset of the previous application's data.
struct AssetMigrationPayload {
  AssetMigrationPayload(std::string id, int32_t assetType) : Id(std::move(id)), AssetType(assetType) {}
  std::string Id;
  int32_t AssetType;
};

class SparvoDB : public Engine::Component, public IUnlockedGemCounter {
 public:
  static constexpr const char* CategoryAllDrawingsId = "all.drawings";
  static constexpr const char* CategoryCollectionId = "collections";
  static constexpr const char* FirstLaunchDateKey = "com.velmo.sparvo.firstLaunchDateTime";
  static constexpr const char* FirstLaunchDateTimeFormat = "yyyy-MM-dd HH:mm";
  static constexpr const char* MatchCategoryId = "brindlo";
  static constexpr const char* StoriesCategoryId = "tovaquin";
  static constexpr const char* KTZCategoryId = "orvandel";
  static constexpr const char* DailySparvoCategoryId = "daily.sparvo";
  static constexpr const char* ContentWorkingName = "FullDB";
  static constexpr const char* SaveWorkingName = "SparvoSave";
  static constexpr int SaveSchemaVersion = 2;

  // ---- life and set-up
  static SparvoDB* Instance() { return instance_.Get(); }
  static bool IsInitialized() { return initialized_; }
  // The save database of this run was found damaged and started anew (the old file kept aside).
  static bool SaveDatabaseWasRecovered() { return saveRecovered_; }

  // Installs the content database, then migrates the save database; IsInitialized at the end.
  Engine::Routine Setup();
  Engine::Routine InstallReadOnlyDb();
  static Engine::DateTime GetOrInitializeFirstLaunchDateTime();
  static void SetFirstDrawings(const std::vector<std::string>& ids);
  // Today on the game clock as "yyyy-MM-dd 23:59".
  static std::string LimitDateForTodayDrawing();

  SqliteDatabaseFile& sparvoDB() { return content_; }
  SqliteDatabaseFile& saveDB() { return save_; }

  // ---- catalogue
  static DrawingPtr GetDrawing(const std::string& id);
  static ByNumbersPtr GetByNumbers(const std::string& id);
  static std::vector<ByNumbersPtr> GetByNumbers(const DrawingPtr& drawing);
  static std::optional<SparvoCategory> GetCategory(const std::string& id);
  static std::vector<SparvoCategory> GetCategories();
  static std::vector<DrawingPtr> GetDrawingsByCategory(const std::string& category);
  static DrawingPtr GetDrawingByCategory(const std::string& category, int offset);
  static bool IsCategoryDrawingUnlocked(const std::string& category, int index);
  static std::vector<DrawingPtr> AllAvailableDrawingsWithout(const std::vector<std::string>& excludedCategoryIds);
  static DrawingPtr GetDailySparvoDrawing(const Engine::DateTime& date);
  static bool IsDailySparvoDrawingCompleted(const Engine::DateTime& date);
  // The days from `from` to `to` (dates, both included) whose daily artwork is completed, in
  // ascending order: IsDailySparvoDrawingCompleted for each day, in one query per database.
  static std::vector<Engine::DateTime> GetCompletedDailySparvoDays(const Engine::DateTime& from, const Engine::DateTime& to);
  static std::vector<ByNumbersPtr> GetByNumbersWithGem(const std::string& gemID);
  static int GetNumberOfByNumbersAvailableInCategory(const SparvoCategory* category);
  static int GetNumberOfByNumbersAvailableInCategory(const std::string& categoryId);
  static int GetNumberOfByNumbersAvailableInAllCategoriesWithout(const std::vector<std::string>& excludedCategoryIds);
  static int GetNumberOfByNumbersAvailableInCategories(const std::vector<std::string>& categoryIds);
  static int GetDrawingByNumbersCount(const std::string& drawingId, const std::string& categoryId);
  static bool GetBannerDiffusionCountForDrawingID(const std::string& drawingId, int& count);
  static std::pair<int, bool> GetNonCalendarBannerProgression(const std::string& categoryId);
  static std::pair<int, bool> GetMatchBannerProgression();
  static void SetMatchBannerProgression(int matchStarLevel);
  static std::vector<std::string> AllDrawings();
  static std::vector<std::string> GetCategoryByNumbersIDs(const std::string& category);
  static std::vector<bool> GetOldDrawingsAvailability(const std::string& categoryId, int count);

  // ---- creations
  static CreationPtr GetCreation(const std::string& id);
  static int InsertCreation(const Creation& creation);
  static void SaveCreationProgress(const Creation& creation);
  static void RemoveCreation(const std::string& id);
  static std::vector<CreationPtr> Creations();
  static std::vector<CreationPtr> GetCreationsWithType(CreationStatus type);
  static int GetCreationsCountByCategory(const std::string& category);
  static CreationPtr GetLastPlayedByNumbersCreationForDrawing(const std::string& drawingId);
  static CreationPtr GetLastCompletedByNumbersCreationForDrawing(const std::string& drawingId);
  static CreationPtr GetDrawingFreeCreation(const std::string& drawingId);
  static CreationPtr GetLastPlayedByNumbersCreationInCategory(const std::string& category);
  static int CountCompletedByNumbersFor(const std::string& drawingID);
  static int GetNumberOfByNumbersCompletedExcludingTutorial(bool ignoreAlternativeByNumbers);
  static int GetNumberOfByNumbersCompletedOrInProgressExcludingTutorial(bool ignoreAlternativeByNumbers);
  static int GetNumberOfByNumbersInProgressInCategory(const std::string& category, bool ignoreAlternativeByNumbers);
  static int GetNumberOfByNumbersCompletedInCategory(const std::string& category, bool ignoreAlternativeByNumbers = false);
  static int GetNumberOfByNumbersCompletedInCategories(const std::vector<std::string>& categories,
                                                       bool ignoreAlternativeByNumbers);
  static int GetNumberOfByNumbersCompletedInAllCategoriesWithout(const std::vector<std::string>& excludedCategoryIds);

  // ---- unlocked assets
  // The given ids that were not unlocked before, in input order, now unlocked with that type. An
  // id repeated in the input and an id already unlocked under the other type are skipped.
  static std::vector<std::string> UnlockAssets(const std::vector<std::string>& ids, int type);
  static std::vector<std::string> UnlockGems(const std::vector<std::string>& ids);
  static std::vector<std::string> UnlockGem(const std::string& id) { return UnlockGems({id}); }
  static void UnlockDrawing(const std::string& id) { UnlockAssets({id}, 0); }
  static std::vector<std::string> UnlockDrawings(const std::vector<std::string>& ids) { return UnlockAssets(ids, 0); }
  static bool IsUnlockedAsset(const std::string& id);
  static std::vector<UnlockedAsset> GetUnlockedAssets(int type);
  static std::vector<UnlockedAsset> GetUnlockedDrawings() { return GetUnlockedAssets(0); }
  static std::vector<UnlockedAsset> GetUnlockedGems() { return GetUnlockedAssets(1); }
  static std::vector<std::string> GetUnlockedGemIds();
  static int GetUnlockedAssetCount(int type);
  static int GetUnlockedGemCountStatic() { return GetUnlockedAssetCount(1); }
  static int GetUnlockedDrawingCount() { return GetUnlockedAssetCount(0); }
  static std::pair<std::vector<std::string>, std::vector<std::string>> GetUnlockedAssetsID();
  int GetUnlockedGemCount() override { return GetUnlockedAssetCount(1); }

  // ---- batch writes
  static void AddCreations(const std::vector<Creation>& creations);
  static void AddUnlockedAssets(const std::vector<UnlockedAsset>& assets);
  static void AddCreationsForMigration(const std::vector<Creation>& creations);
  static void UnlockAssetsForMigration(const std::vector<AssetMigrationPayload>& assets);

  // ---- maintenance
  // Empties both tables in one transaction.
  static void Reset();
  static std::map<std::string, std::string> UpdateByNumbersLegacyName();
  static void ClearProgressColumnForCompletedCreations();
  static void ExecuteMigrationPathIfNeeded();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static SparvoDB& Current();
  static Engine::Sql::Database& Content();
  static Engine::Sql::Database& Save();
  void PrepareDatabases();
  bool InstallFromBundleAsset(std::vector<uint8_t> bytes, const std::string& checksum);
  bool ApplyReleaseDateOverrides();

  SqliteDatabaseFile content_{ContentWorkingName};
  SqliteDatabaseFile save_{SaveWorkingName};

  static inline Engine::Ref<SparvoDB> instance_;
  static inline bool initialized_ = false;
  static inline bool saveRecovered_ = false;
};

}  // namespace Velmo::Sparvo
