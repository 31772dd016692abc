#pragma once
// ATouchReactingPuppet: a character that answers a tap inside its touch area (OnTouch) while
// reaction is enabled: the single touch on the screen, in the frame it began.
#include "gems/puppets/puppet_parts.h"

namespace Engine {
class BoxCollider2D;
}

namespace Velmo::Puppet {

// The world point of the one touch that began this frame, through the main camera; false
// when there is none (no touch, several touches, no camera).
bool SingleTouchBeganAt(Engine::Vector2& world);

class ATouchReactingPuppet : public PuppetParts {
 public:
  bool enableReactionOnTouch = false;
  Engine::BoxCollider2D* touchCollider = nullptr;

  void EnableReaction(bool enable) { enableReactionOnTouch = enable; }
  void Update() override;

 protected:
  virtual void OnTouch() = 0;
};

}  // namespace Velmo::Puppet
