#pragma once

namespace Velmo::Gameplay::Sparvo {

// Where a slot stands in a gem's life: a slot counts as empty in the first two states.
enum class BoardSlotState { Empty = 0, Emptying = 1, InFillingQueue = 2, Filling = 3, Filled = 4 };

}  // namespace Velmo::Gameplay::Sparvo
