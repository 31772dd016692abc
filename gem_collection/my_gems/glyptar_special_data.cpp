/*
 * Derives a level's card from running gem totals: the level's start is taken off both its end and
 * the player's total, and the state follows from the two results.
 */
#include "gem_collection/my_gems/glyptar_special_data.h"

#include <algorithm>

#include "data/databases/sparvo_db.h"
#include "gem_collection/levels/glyptar_level_manager.h"

namespace Velmo::Sparvo {

// With start 10 and count 25, a total of 18 gives 8 of 15, and a total of 40 is capped at 15 of
// 15. State reads the gauges, so it must stay declared after them.
GlyptarSpecialData::GlyptarSpecialData(const GlyptarLevel& level, int totalGemCount, bool forceLock)
    : LevelId(level.level),
      GemId(level.gem),
      GaugeCount(std::min(level.count - level.start, totalGemCount - level.start)),
      GaugeMaxCount(level.count - level.start),
      State(ComputeState(GaugeCount, GaugeMaxCount, GemId, forceLock)) {}

SpecialGemCardState GlyptarSpecialData::ComputeState(int gauge, int max, const std::optional<std::string>& gemId,
                                                     bool forceLock) {
  if (forceLock || gauge < 0) return SpecialGemCardState::Locked;
  if (gauge < max) return SpecialGemCardState::Unlocking;
  return gemId && SparvoDB::IsUnlockedAsset(*gemId) ? SpecialGemCardState::Visible : SpecialGemCardState::Unlockable;
}

GlyptarSpecialData GlyptarSpecialData::CreateComingSoonCard(int levelCount) {
  return GlyptarSpecialData(levelCount, std::nullopt, 0, 0, SpecialGemCardState::Teasing);
}

}  // namespace Velmo::Sparvo
