#pragma once
// ParticleSystemAutoDestroy: disposes of a finished particle system on its own. Once the
// watched system has been seen playing, the first frame it is no longer playing hands its
// effect back to its pool (when the object carries one) or destroys the object at the end of
// that frame.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/particles/particle_system.h"

namespace Velmo::VFX {

class ParticleSystemAutoDestroy : public Engine::Component {
 public:
  Engine::Ref<Engine::ParticleSystem> ps;

  void Awake() override;
  void Update() override;

 private:
  Engine::Routine DestroyAtEndOfFrame();
  bool _waitForCompletion = false;
  bool _destroyScheduled = false;
};

}  // namespace Velmo::VFX
