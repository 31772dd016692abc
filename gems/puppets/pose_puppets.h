#pragma once
// Two posing characters: the cat that pops up over the screen (one class-wide instance) and
// Vure's regret pose.
#include "gems/puppets/puppet.h"

namespace Engine {
class Animator;
}

namespace Velmo::Puppet {

class CatBoosterPuppet : public Puppet {
 public:
  Engine::Animator* animator = nullptr;

  // Made on first use: half the screen width in size, at (width / 2, -height / 3), drawn on
  // "VFX" at order 100.
  static CatBoosterPuppet* Instance();
  static void Clean();
  void Animate();
  void ReadTemplateFields(const PuppetBuild& build) override;
};

class VureRegretPuppet : public Puppet, public IRevealable {
 public:
  Engine::Animator* animator = nullptr;

  void Hide(bool animate) override;
  void Show(bool animate) override;
  void ReadTemplateFields(const PuppetBuild& build) override;
};

}  // namespace Velmo::Puppet
