#pragma once
// MyGemsDatas: what one visit of the gem tab shows, rebuilt from the save database and the
// new-gem queue at every appearance. Load takes this visit's batch out of the queue (the gems
// revealed as new), lists every cut of the main pack with its gems, sorts the sections and
// makes the special cards: each level's card up to the first one still filling, later ones
// locked, and the coming-soon card in place of the last level.
#include <string>
#include <utility>
#include <vector>

#include "data/rows/unlocked_asset.h"
#include "gem_collection/my_gems/gem_item_data.h"
#include "gem_collection/my_gems/glyptar_special_data.h"

namespace Velmo::Sparvo {

class GlyptarLevelManager;
struct GlyptarLevel;

// The main pack per cut, as PackExtensions::PerShape gives it.
using GemCategories = std::vector<std::pair<std::string, std::vector<const Gems::GemInfos*>>>;

struct MyGemsDatas {
  std::vector<GemShapeListData> shapes;
  std::vector<GlyptarSpecialData> cards;
  int unlockGemCount = 0;     // unlocked gems shown, the revealed ones included
  int newUnlockGemCount = 0;  // revealed in this visit
  int currentSpecialGemIndex = 0;

  // Dequeues this visit's batch and builds from the save database.
  static MyGemsDatas Load(const GemCategories& categories, GlyptarLevelManager& levels);
  // unlockedRows: the save database's unlocked gems; revealed: this visit's batch; stillQueued:
  // the queue after it (neither those nor the special gems are shown as unlocked).
  static MyGemsDatas Build(const GemCategories& categories, const std::vector<UnlockedAsset>& unlockedRows,
                           const std::vector<std::string>& revealed, const std::vector<std::string>& stillQueued,
                           const std::vector<GlyptarLevel>& levels);
};

}  // namespace Velmo::Sparvo
