#pragma once
// UserProgressionData: the synced progression record (schema version 1), its data factory with
// the merge rules, and its upgrader.
//
// Local form: "schemaVersion", "updatedAt", "mergeBaseTime", "prefsImportVersion",
// "tutorialPlayed", "matchStarLevel", "byNumbersSessionCount", "didAlreadyCollectDailyGem",
// "lastDailyGemShownAtDate". The cloud form adds "unlockedDrawings", "collectedGems" and
// "creations" (read into the Modified lists, written from the save database) and leaves out
// "mergeBaseTime".
#include <cstdint>
#include <memory>
#include <vector>

#include "data/progression/a_user_progression_data.h"
#include "data/rows/creation.h"
#include "data/rows/unlocked_asset.h"
#include "engine/core/date_time.h"

namespace Velmo::Sparvo {

class UserProgressionData : public Velmo::Connect::Progression::AUserProgressionData {
 public:
  static constexpr int ProgressionSchemaVersion = 1;
  static constexpr int PrefsImportVersion = 1;

  UserProgressionData();

  int32_t SerializedPrefsImportVersion = PrefsImportVersion;
  bool IsTutorialPlayed = false;
  int32_t ByNumbersSessionCount = 0;
  bool DidAlreadyCollectDailyGem = false;
  Engine::DateTime LastDailyGemShownAtDate;
  std::vector<UnlockedAsset> ModifiedUnlockedDrawings;
  std::vector<UnlockedAsset> ModifiedCollectedGems;
  std::vector<Creation> ModifiedCreations;

  int32_t MatchStarLevel() const { return matchStarLevel_; }
  // Also unlocks the first artworks of the "brindlo" category up to that level.
  void SetMatchStarLevel(int32_t level);

  // The save database's lists with the Modified lists applied.
  std::vector<UnlockedAsset> UnlockedDrawings() const;
  std::vector<UnlockedAsset> CollectedGems() const;
  std::vector<Creation> Creations() const;

  std::vector<Velmo::Connect::Progression::JsonMember> Members() const override;

 private:
  int32_t matchStarLevel_ = 0;
};

class UserProgressionDataFactory : public Velmo::Connect::Progression::IUserProgressionDataFactory {
 public:
  std::shared_ptr<Velmo::Connect::Progression::AUserProgressionData> NewForDeserialize() const override;
  std::shared_ptr<Velmo::Connect::Progression::AUserProgressionData> Empty() const override;
  std::shared_ptr<Velmo::Connect::Progression::AUserProgressionData> Merge(
      const Velmo::Connect::Progression::AUserProgressionData& local,
      const Velmo::Connect::Progression::AUserProgressionData& cloud) const override;

  // The cloud entries the local side must take over.
  static std::vector<UnlockedAsset> MergeAssets(const std::vector<UnlockedAsset>& local, const std::vector<UnlockedAsset>& cloud);
  static std::vector<Creation> MergeCreations(const std::vector<Creation>& local, const std::vector<Creation>& cloud);
};

class UserProgressionDataUpgrader : public Velmo::Connect::Progression::IUserProgressionDataUpgrader {
 public:
  // Version 0 or less: "schemaVersion" becomes 1; the rest already has its version 1 form.
  void UpgradePayload(int initialVersion, Engine::Json::Value& payload) const override;
};

}  // namespace Velmo::Sparvo
