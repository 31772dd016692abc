#pragma once
// VareFrontHeadbandStarsPuppet: the mascot the screens use. Its behaviour picks the animation
// set: on the board (three sizes), on the booster gauge (slides up and down, reacts, idles or
// calls to action) or in a popup. Shows, hides and reactions set the animator's triggers of
// the behaviour; a request the behaviour has no animation for is logged.
#include <string>
#include <string_view>

#include "gems/puppets/puppet_parts.h"

namespace Engine {
class Animator;
}

namespace Velmo::Puppet {

class VareFrontHeadbandStarsPuppet : public PuppetParts, public IRevealable {
 public:
  enum class Behavior { Board_1_2 = 0, Board_3 = 1, Board_4 = 2, Gauge = 3, Popup = 4 };

  Engine::Animator* animator = nullptr;

  Behavior PuppetBehavior() const { return puppetBehavior; }
  // Rebinds the animator (state and parameters reset), then stores the behaviour.
  void SetPuppetBehavior(Behavior behavior) { UpdateBehavior(behavior); }
  void UpdateBehavior(Behavior behavior);

  void ReadTemplateFields(const PuppetBuild& build) override;
  void Awake() override;
  void Show(bool animate) override;
  void Hide(bool animate) override;
  virtual void React();
  virtual void PlayIdleGauge(bool cta);
  void DisablePuppet();

  // "Board_1_2" ... "Popup"; the number for a value outside the enumeration.
  static std::string BehaviorName(Behavior behavior);

 private:
  void SetTrigger(std::string_view trigger);
  Behavior puppetBehavior = Behavior::Board_1_2;
};

}  // namespace Velmo::Puppet
