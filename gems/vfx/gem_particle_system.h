#pragma once
// GemParticleSystem: the root component of every pooled effect. Its template holds one or
// more engine particle systems on and under the effect's object; SubParticleSystems lists
// them in hierarchy order, inactive ones included, once, when the effect is created.
// Effects are got from and handed back to VFXManager's pools (vfx_manager.h).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"

namespace Velmo::VFX {

// The sub-systems of an effect, walked in order; a sub-system whose object was destroyed is
// skipped.
class SubSystemList {
 public:
  using Refs = std::vector<Engine::Ref<Engine::ParticleSystem>>;
  class Iterator {
   public:
    Iterator(Refs::const_iterator at, Refs::const_iterator end) : at_(at), end_(end) { Skip(); }
    Engine::ParticleSystem* operator*() const { return at_->Get(); }
    Iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    bool operator!=(const Iterator& o) const { return at_ != o.at_; }

   private:
    void Skip() {
      while (at_ != end_ && !*at_) ++at_;
    }
    Refs::const_iterator at_, end_;
  };
  void Assign(const std::vector<Engine::ParticleSystem*>& systems) {
    refs_.clear();
    for (Engine::ParticleSystem* ps : systems) refs_.emplace_back(*ps);
  }
  Iterator begin() const { return {refs_.begin(), refs_.end()}; }
  Iterator end() const { return {refs_.end(), refs_.end()}; }
  bool empty() const { return !(begin() != end()); }

 private:
  Refs refs_;
};

class GemParticleSystem : public Engine::Component {
 public:
  SubSystemList SubParticleSystems;

  // Fills SubParticleSystems; effects that add their own set-up call this first.
  void Awake() override;
  // Stops every routine; the pool calls it each time it hands the effect out.
  virtual void ResetState();
  // Called by the pool when the effect comes back.
  virtual void OnReturnedToPool() {}
  void OnDisable() override;
  // Plays every sub-system.
  virtual void Play();
  // Stops the emission of every sub-system; live particles finish their life.
  virtual void Stop();
};

}  // namespace Velmo::VFX
