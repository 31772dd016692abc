#pragma once
// GlyptarLevelManager: the gem index levels, the level in progress and the new-gem queue.
//
// Each level has a cumulative threshold of unlocked main-pack gems ("count"), the special gem
// that crowns it and its artworks. Gems unlocked by play, by the gem of the day or by the debug
// unlock wait in the new-gem queue (settings key "NEW_GEMS_KEY", ids joined by ',') until the
// gem tab reveals them one level at a time; the queue's length is the gem tab's badge.
// Ids the gem catalogue does not know are dropped from the stored queue at Init (logged).
//
// The levels are read from a JSON resource, {"levels":[{"count":10,"gem":"…","sparvo":[…]},…]},
// which must hold at least one level with strictly ascending counts and whose last count exceeds
// the number of gems of the main pack, so that a level is always in progress; a resource that
// breaks this is refused when it is read. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace Velmo::Sparvo {

struct GlyptarLevel {
  int count = 0;
  std::string gem;
  std::vector<std::string> sparvo;
  // Set by Init: the 1-based number and the previous level's count.
  int level = 0;
  int start = 0;
};

class GlyptarLevelManager {
 public:
  static constexpr const char* NewGemsKey = "NEW_GEMS_KEY";
  static constexpr const char* NewLevelKey = "NEW_LEVEL";

  // Reads a levels document; `mainPackGemCount` is the number of gems of the main pack. Throws
  // Engine::JsonError, naming `assetName` and the fault, for a document that breaks the rules above.
  static std::vector<GlyptarLevel> ReadLevels(std::string_view text, int mainPackGemCount,
                                              std::string_view assetName = "glyptar levels");
  // The levels of the packaged resource (the main configuration's glyptar_config_path), checked
  // against the catalogue's main pack. Throws for a missing or refused resource.
  static std::unique_ptr<GlyptarLevelManager> FromResource(const std::string& resourceName);

  explicit GlyptarLevelManager(std::vector<GlyptarLevel> levels);
  ~GlyptarLevelManager();
  GlyptarLevelManager(const GlyptarLevelManager&) = delete;
  GlyptarLevelManager& operator=(const GlyptarLevelManager&) = delete;

  // The instance Init made current (null before, and once it is destroyed).
  static GlyptarLevelManager* Instance() { return instance_; }

  // Becomes the instance, numbers the levels, counts the unlocked main-pack gems and reads the
  // queue. A reset of the player's progression empties the queue from then on.
  void Init();

  // The first level whose count is above n; the last level when none is (which a checked
  // configuration never lets happen).
  const GlyptarLevel& ComputeLevel(int unlockedGemCount) const;
  // The first level whose special gem is gemId; std::out_of_range for any other id.
  const GlyptarLevel& GetLevelByGem(const std::string& gemId) const;
  // Unlocks the gems in the save database: 0 when none was new, else the queue's length after
  // the new ones were appended. `lastController` names the screen for analytics.
  int UnlockedGems(const std::vector<std::string>& gems, const std::string& lastController, bool byPlaying);
  // Takes out of the queue, oldest first, the ids the gem tab reveals in this visit: at most
  // what the level the player has seen so far still lacks.
  std::vector<std::string> DequeueNewIdsToNextLevel();
  // The completed levels, in list order.
  std::vector<GlyptarLevel> UnlockedLevels() const;

  const std::vector<GlyptarLevel>& levels() const { return levels_; }
  GlyptarLevel currentLevel;
  int totalGemCount = 0;
  std::vector<std::string> newIds;

 private:
  void UpdateProperties();
  void StoreQueue();
  void OnProgressionReset();

  std::vector<GlyptarLevel> levels_;
  int resetToken_ = 0;
  static inline GlyptarLevelManager* instance_ = nullptr;
};

}  // namespace Velmo::Sparvo
