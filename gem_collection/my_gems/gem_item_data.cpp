/*
 * Turns gem facts into rows ready to show: each item reads its date text, and a section sorts its
 * items and counts them once, at construction.
 */
#include "gem_collection/my_gems/gem_item_data.h"

#include <algorithm>

namespace Velmo::Sparvo {

GemItemData::GemItemData(const Gems::GemInfos* gemInfos, int index, bool isUnlocked, bool isNew,
                         std::string_view unlockedDate)
    : gemInfos(gemInfos), isUnlocked(isUnlocked), isNew(isNew), index(index) {
  const auto parsed = unlockedDate.empty() ? std::nullopt : Engine::DateTime::TryParse(unlockedDate);
  this->unlockedDate = parsed.value_or(Engine::DateTime(1970, 1, 1, 0, 0, 0));
}

bool CompareGemItemDatas(const GemItemData& a, const GemItemData& b) {
  if (a.isNew != b.isNew) return a.isNew;
  return a.unlockedDate > b.unlockedDate;
}

GemShapeListData::GemShapeListData(std::string shape, std::vector<GemItemData> items)
    : shape(std::move(shape)), gemItemDatas(std::move(items)) {
  std::stable_sort(gemItemDatas.begin(), gemItemDatas.end(), CompareGemItemDatas);
  for (const GemItemData& item : gemItemDatas) {
    // The two flags are counted separately, so an item marked new but not unlocked adds to the new
    // count alone.
    unlockedCount += item.isUnlocked ? 1 : 0;
    newUnlockedCount += item.isNew ? 1 : 0;
  }
}

// A section with 1 new and 3 unlocked gems stands before one with 0 new and 9 unlocked; the name
// decides when both counts are equal.
bool CompareShapeListDatas(const GemShapeListData& a, const GemShapeListData& b) {
  if (a.NewUnlockedCount() != b.NewUnlockedCount()) return a.NewUnlockedCount() > b.NewUnlockedCount();
  if (a.UnlockedCount() != b.UnlockedCount()) return a.UnlockedCount() > b.UnlockedCount();
  return a.Shape() < b.Shape();
}

}  // namespace Velmo::Sparvo
