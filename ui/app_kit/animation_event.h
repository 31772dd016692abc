#pragma once
// AnimationEvent: the target of animation clips' events; logs what they send.
#include <string_view>

#include "engine/core/component.h"

namespace Velmo::UI {

class AnimationEvent : public Engine::Component {
 public:
  // Logs "InvokeEvent: " and the argument as an information message.
  void InvokeEvent(std::string_view animationr);
};

}  // namespace Velmo::UI
