/*
 * Polls the watched system once a frame in two phases, first until it plays and then until it
 * stops, before disposing of the object.
 */
#include "gems/vfx/particle_system_auto_destroy.h"

#include "engine/core/game_object.h"
#include "gems/vfx/vfx_manager.h"

namespace Velmo::VFX {

void ParticleSystemAutoDestroy::Awake() {
  if (!ps) ps = Engine::Ref<Engine::ParticleSystem>(GetGameObject().GetComponent<Engine::ParticleSystem>());
}

void ParticleSystemAutoDestroy::Update() {
  Engine::ParticleSystem* system = ps.Get();
  if (!_waitForCompletion) {
    // A system that has not started also reports not playing, so without this phase the object
    // could go before its first particle.
    if (system && system->IsPlaying()) _waitForCompletion = true;
    return;
  }
  if (_destroyScheduled || !system || system->IsPlaying()) return;
  _destroyScheduled = true;
  StartRoutine(DestroyAtEndOfFrame());
}

Engine::Routine ParticleSystemAutoDestroy::DestroyAtEndOfFrame() {
  if (auto* effect = GetGameObject().GetComponent<GemParticleSystem>()) {
    VFXManager::Release(effect);
    co_return;
  }
  co_await Engine::EndOfFrame();
  Engine::Destroy(GetGameObject());
}

}  // namespace Velmo::VFX
