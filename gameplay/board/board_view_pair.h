#pragma once
// BoardViewPair: a gem bound to a slot, from the moment it starts flying there.
#include "engine/core/object.h"

namespace Velmo::Gems {
class Gem;
}

namespace Velmo::Gameplay::Sparvo {

class BoardSlot;

struct BoardViewPair {
  Engine::Ref<BoardSlot> slot;
  Engine::Ref<Gems::Gem> gem;
  bool operator==(const BoardViewPair&) const = default;
};

}  // namespace Velmo::Gameplay::Sparvo
