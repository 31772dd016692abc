#pragma once
// GPUSpriteSpace: marks an object (the board) whose direct children's GPU sprites are kept in
// its local space. Their renderers' objects sit under it at its own pose and draw through its
// transform, so moving, scaling or turning it moves one matrix, not one pose per sprite; a
// sprite is written again only when its own object moves within the space.
#include "engine/core/component.h"

namespace Engine {
class Transform;
}

namespace Velmo::Gems {

class GPUSpriteSpace final : public Engine::Component {
 public:
  // The space the sprites of an object under `parent` are kept in: the parent when it is
  // marked, else none (the world).
  static Engine::Transform* For(Engine::Transform* parent);
};

}  // namespace Velmo::Gems
