#pragma once
// The booster's template "TimerBooster" and the placing of its parts that follows its size
// (registered with the booster).
#include "engine/render/sprite_mask.h"
#include "engine/ui/rect_transform.h"

namespace Velmo::Sparvo {

class TimerBooster;
struct TimerBoosterFuse;

void BuildTimerBooster(Engine::GameObject& root);
// The gauge images along the pill's outline: the top edge from its left end, the bottom edge
// from its right end, the half circle around the left end's centre.
void PlaceGauges(TimerBooster& booster, const TimerBoosterFuse& fuse);
// The mask's rectangle over the rectangle (masks clip by their sprite's rectangle).
void FitMaskToContainer(Engine::SpriteMask& mask, Engine::UI::RectTransform& rect);

}  // namespace Velmo::Sparvo
