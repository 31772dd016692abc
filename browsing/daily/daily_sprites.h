#pragma once
// The daily screens' pictures, painted in code and found by name through PackagedSprites (white
// on transparent, so images tint them):
//   "daily_icon_on@3x"    the tab's icon when selected: a filled calendar page
//   "daily_icon_off@3x"   the same page as an outline
//   "DailyCalendarButton" the header's calendar button: a page with its grid of days
//   "DailyChevronLeft", "DailyChevronRight"  the calendar's month arrows
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace Velmo::Sparvo::DailySprites {

// Registers the painters (idempotent).
void Register();
std::shared_ptr<Engine::Sprite> Load(const std::string& name);

}  // namespace Velmo::Sparvo::DailySprites
