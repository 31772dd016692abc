/*
 * Only the direct parent is checked for the marker; a null parent gives null.
 */
#include "gems/gpu/gpu_sprite_space.h"

#include "engine/core/game_object.h"

namespace Velmo::Gems {

Engine::Transform* GPUSpriteSpace::For(Engine::Transform* parent) {
  return parent && parent->GetGameObject().GetComponent<GPUSpriteSpace>() ? parent : nullptr;
}

}  // namespace Velmo::Gems
