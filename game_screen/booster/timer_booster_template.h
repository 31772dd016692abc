#pragma once
// The booster's template "TimerBooster" and the placing of its parts that follows its size
// (registered with the booster).
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Velmo::Sparvo {

class TimerBooster;
struct TimerBoosterFuse;

void BuildTimerBooster(Engine::GameObject& root);
// The gauge images along the pill's outline: the top edge from its left end, the bottom edge
// from its right end, the half circle around the left end's centre.
void PlaceGauges(TimerBooster& booster, const TimerBoosterFuse& fuse);

}  // namespace Velmo::Sparvo
