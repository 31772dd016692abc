#pragma once
// GameGestureCollider: marks the trigger collider over the viewport (template
// "GameGestureCollider"); a touch whose point query finds it, and not the tray or one of its
// items, addresses the board.
#include "engine/core/component.h"

namespace Velmo::Gameplay::Sparvo {

class GameGestureCollider : public Engine::Component {};

}  // namespace Velmo::Gameplay::Sparvo
