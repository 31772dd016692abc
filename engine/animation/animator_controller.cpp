/*
 * Looks states up by name; among duplicate names the first in order wins.
 */
#include "engine/animation/animator_controller.h"

namespace Engine {

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace Engine
