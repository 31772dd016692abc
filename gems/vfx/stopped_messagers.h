#pragma once
// The release-after-disappearance machinery. ReleaseAfterDisappearance adds a
// GemParticleSystemStoppedMessager to the effect; it puts a ParticleSystemStoppedMessager on
// every sub-system still alive and sets their stop action to report. When the last of them
// has reported, the effect is handed back to its pool at the end of that frame, after
// OnReleaseGem. Destroying or dismissing the messager (as a direct Release does) clears every
// callback, so a late stop report does nothing.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/particles/particle_system.h"

namespace Velmo::VFX {

class GemParticleSystem;

class ParticleSystemStoppedMessager : public Engine::Component, public Engine::ParticleSystemStopHandler {
 public:
  std::function<void(ParticleSystemStoppedMessager&)> Callback;

  void OnParticleSystemStopped() override;
  // Clears the callback, disables and destroys the component.
  void Dismiss();
};

class GemParticleSystemStoppedMessager : public Engine::Component {
 public:
  std::vector<Engine::Ref<ParticleSystemStoppedMessager>> messagers;
  Engine::Ref<GemParticleSystem> gemParticleSystem;
  std::vector<std::function<void()>> OnReleaseGem;

  // Set-up as the component is added: watches the live sub-systems, or schedules the
  // hand-back at once when none is alive.
  void Awake() override;
  void OnDestroy() override;
  // Clears every callback, disables and destroys the component (its pending hand-back, if
  // any, then does nothing).
  void Dismiss();
  bool ReleaseScheduled() const { return _releaseScheduled; }

 private:
  void OnSubParticleSystemStopped(ParticleSystemStoppedMessager& messager);
  void ReleaseGemParticleSystem();
  Engine::Routine ReleaseAtEndOfFrame();
  void ClearCallbacks();

  bool _releaseScheduled = false;
  bool dismissed_ = false;
};

}  // namespace Velmo::VFX
