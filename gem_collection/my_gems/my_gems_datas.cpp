/*
 * Gathers one visit's data in a single pass. Load takes the revealed batch from the queue and
 * hands Build the saved rows, the batch and the remaining queue. Build drops hidden ids, makes and
 * sorts the sections, then derives the level cards from the counts.
 */
#include "gem_collection/my_gems/my_gems_datas.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "data/databases/sparvo_db.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gems/catalogue/gem_db.h"

namespace Velmo::Sparvo {
namespace {

using RowsById = std::unordered_map<std::string_view, const UnlockedAsset*>;

// Makes one section, matching gems to saved rows by key. Positions start at 1, so they keep the
// catalogue place after the section sorts its items. A gem without a row gets an empty date.
GemShapeListData BuildGemShapeListData(const std::string& shape, const std::vector<const Gems::GemInfos*>& gems,
                                       const RowsById& unlocked, const std::unordered_set<std::string_view>& revealed) {
  std::vector<GemItemData> items;
  items.reserve(gems.size());
  for (size_t i = 0; i < gems.size(); ++i) {
    const auto row = unlocked.find(gems[i]->key);
    const bool isUnlocked = row != unlocked.end();
    items.emplace_back(gems[i], static_cast<int>(i) + 1, isUnlocked, revealed.contains(gems[i]->key),
                       isUnlocked ? std::string_view(row->second->date) : std::string_view());
  }
  return GemShapeListData(shape, std::move(items));
}

}  // namespace

MyGemsDatas MyGemsDatas::Load(const GemCategories& categories, GlyptarLevelManager& levels) {
  // Dequeue before reading newIds: Build hides the ids still queued, and this visit's batch must
  // no longer be among them.
  const std::vector<std::string> revealed = levels.DequeueNewIdsToNextLevel();
  return Build(categories, SparvoDB::GetUnlockedGems(), revealed, levels.newIds, levels.levels());
}

MyGemsDatas MyGemsDatas::Build(const GemCategories& categories, const std::vector<UnlockedAsset>& unlockedRows,
                               const std::vector<std::string>& revealed, const std::vector<std::string>& stillQueued,
                               const std::vector<GlyptarLevel>& levels) {
  // The set holds views, so the strings behind them must stay alive while it is read; that is why
  // specialIds is kept in a local.
  std::unordered_set<std::string_view> hidden(stillQueued.begin(), stillQueued.end());
  const auto specialIds = Gems::GemDB::Instance().GemIDsInPack(Gems::PackName(Gems::PACK::sparvoSpecial));
  hidden.insert(specialIds.begin(), specialIds.end());

  // The first row of each id stands for it.
  RowsById unlocked;
  unlocked.reserve(unlockedRows.size());
  int unlockedCount = 0;
  for (const UnlockedAsset& row : unlockedRows) {
    if (hidden.contains(row.asset_id)) continue;
    ++unlockedCount;
    unlocked.emplace(row.asset_id, &row);
  }
  const std::unordered_set<std::string_view> revealedIds(revealed.begin(), revealed.end());

  MyGemsDatas datas;
  datas.shapes.reserve(categories.size());
  for (const auto& [shape, gems] : categories)
    datas.shapes.push_back(BuildGemShapeListData(shape, gems, unlocked, revealedIds));
  std::stable_sort(datas.shapes.begin(), datas.shapes.end(), CompareShapeListDatas);
  datas.unlockGemCount = unlockedCount;
  datas.newUnlockGemCount = static_cast<int>(revealed.size());

  // Cards as the player saw them before this visit's batch.
  const int seen = datas.unlockGemCount - datas.newUnlockGemCount;
  const int levelCount = static_cast<int>(levels.size());
  bool unlocking = false;
  // The last level is left out, so 4 levels give cards 0 to 2 and the coming-soon card at index 3.
  // Once a card is Unlocking, the flag is passed as forceLock and locks the later ones. With 30
  // unlocked and 4 revealed, the gauges are computed for 26.
  for (int k = 0; k + 1 < levelCount; ++k) {
    datas.cards.emplace_back(levels[static_cast<size_t>(k)], seen, unlocking);
    if (!unlocking && datas.cards.back().State == SpecialGemCardState::Unlocking) {
      unlocking = true;
      datas.currentSpecialGemIndex = k;
    }
  }
  datas.cards.push_back(GlyptarSpecialData::CreateComingSoonCard(levelCount));
  // With no card filling, the index points to the coming-soon card, which was pushed last.
  if (!unlocking) datas.currentSpecialGemIndex = levelCount - 1;
  return datas;
}

}  // namespace Velmo::Sparvo
