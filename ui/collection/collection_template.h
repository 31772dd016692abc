#pragma once
// What every collection view's template root carries under the view itself: an image that
// takes the drags (clear unless told), the mask and the scroll rect.
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace Velmo::UI {

void AddScrollingListParts(Engine::GameObject& root, Engine::Color background = {1, 1, 1, 0});

}  // namespace Velmo::UI
