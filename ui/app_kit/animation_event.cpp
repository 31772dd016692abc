/*
 * Puts a fixed prefix before the text it receives and logs it with the component as context.
 */
#include "ui/app_kit/animation_event.h"

#include <string>

#include "engine/core/log.h"

namespace Velmo::UI {

void AnimationEvent::InvokeEvent(std::string_view animationr) {
  Engine::Debug::Log("InvokeEvent: " + std::string(animationr), this);
}

}  // namespace Velmo::UI
