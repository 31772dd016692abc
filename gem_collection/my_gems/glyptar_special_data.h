#pragma once
// GlyptarSpecialData: one card of the gem tab's carousel, the special gem that crowns a gem
// index level and the level's gauge. A card is Locked until the previous level is complete,
// Unlocking while its gauge fills, Unlockable (a gift) once full, Visible when its special gem
// was unlocked; the coming-soon card at the end is Teasing and never changes.
#include <optional>
#include <string>

namespace Velmo::Sparvo {

struct GlyptarLevel;

enum class SpecialGemCardState { Locked = 0, Unlocking = 1, Unlockable = 2, Visible = 3, Teasing = 4 };

struct GlyptarSpecialData {
  // The level's card when totalGemCount gems were seen; forceLock makes it Locked.
  GlyptarSpecialData(const GlyptarLevel& level, int totalGemCount, bool forceLock);
  GlyptarSpecialData(int levelId, std::optional<std::string> gemId, int gaugeCount, int gaugeMaxCount,
                     SpecialGemCardState state)
      : LevelId(levelId), GemId(std::move(gemId)), GaugeCount(gaugeCount), GaugeMaxCount(gaugeMaxCount), State(state) {}

  // Locked when forced or below the level's start; Unlocking until full; then Visible when the
  // save database holds the special gem, else Unlockable.
  static SpecialGemCardState ComputeState(int gauge, int max, const std::optional<std::string>& gemId, bool forceLock);
  // The card after the last special card: numbered levelCount, no gem, empty gauges, Teasing.
  static GlyptarSpecialData CreateComingSoonCard(int levelCount);

  int LevelId = 0;
  std::optional<std::string> GemId;  // none for the coming-soon card
  int GaugeCount = 0;                // negative below the level's start
  int GaugeMaxCount = 0;
  SpecialGemCardState State = SpecialGemCardState::Locked;
};

}  // namespace Velmo::Sparvo
