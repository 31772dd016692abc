/*
 * Waits for an effect's live sub-systems to stop, then gives the effect back through VFXManager.
 * Each stop report takes one entry off a shared list, and the report that empties it starts a
 * routine that runs the callbacks at the end of the frame. Dismissal can cut in before that, so
 * the later steps test a flag first.
 */
#include "gems/vfx/stopped_messagers.h"

#include <algorithm>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "gems/vfx/gem_particle_system.h"
#include "gems/vfx/vfx_manager.h"

namespace Velmo::VFX {

void ParticleSystemStoppedMessager::OnParticleSystemStopped() {
  if (!Callback || !Enabled()) return;
  // Moved out and disabled before the call, so a repeated report, even from inside the callback,
  // finds nothing to run.
  auto callback = std::move(Callback);
  Callback = nullptr;
  SetEnabled(false);
  callback(*this);
}

void ParticleSystemStoppedMessager::Dismiss() {
  Callback = nullptr;
  if (IsDestroyPending()) return;
  SetEnabled(false);
  Engine::Destroy(*this);
}

void GemParticleSystemStoppedMessager::Awake() {
  gemParticleSystem = Engine::Ref<GemParticleSystem>(GetGameObject().GetComponent<GemParticleSystem>());
  if (GemParticleSystem* effect = gemParticleSystem.Get()) {
    for (Engine::ParticleSystem* ps : effect->SubParticleSystems) {
      if (!ps->IsAlive(true)) continue;
      ps->main.stopAction = Engine::ParticleSystemStopAction::Callback;
      auto& messager = ps->GetGameObject().AddComponent<ParticleSystemStoppedMessager>();
      messager.Callback = [this](ParticleSystemStoppedMessager& m) { OnSubParticleSystemStopped(m); };
      messagers.emplace_back(messager);
    }
  }
  if (messagers.empty()) ReleaseGemParticleSystem();
}

void GemParticleSystemStoppedMessager::OnSubParticleSystemStopped(ParticleSystemStoppedMessager& messager) {
  // References that have gone empty are dropped too, or they would keep the list from ever
  // emptying.
  std::erase_if(messagers, [&](const auto& m) { return m.Get() == &messager || !m; });
  if (messagers.empty()) ReleaseGemParticleSystem();
}

void GemParticleSystemStoppedMessager::ReleaseGemParticleSystem() {
  if (_releaseScheduled || dismissed_) return;
  _releaseScheduled = true;
  StartRoutine(ReleaseAtEndOfFrame());
}

Engine::Routine GemParticleSystemStoppedMessager::ReleaseAtEndOfFrame() {
  co_await Engine::EndOfFrame();
  // A direct release during the wait dismisses this messager; going on would release the effect
  // twice.
  if (dismissed_) co_return;
  auto callbacks = std::move(OnReleaseGem);
  OnReleaseGem.clear();
  for (auto& callback : callbacks) {
    try {
      if (callback) callback();
    } catch (const std::exception& e) {
      Engine::Debug::LogException(e);
    } catch (...) {
      Engine::Debug::LogException("OnReleaseGem failed");
    }
  }
  // Dismissed before Release, so the pool's own Dismiss call on this component returns at once.
  Dismiss();
  if (GemParticleSystem* effect = gemParticleSystem.Get()) VFXManager::Release(effect);
}

void GemParticleSystemStoppedMessager::ClearCallbacks() {
  for (const auto& m : messagers)
    if (m) m->Callback = nullptr;
  OnReleaseGem.clear();
}

void GemParticleSystemStoppedMessager::Dismiss() {
  if (dismissed_) return;
  dismissed_ = true;
  ClearCallbacks();
  SetEnabled(false);
  Engine::Destroy(*this);
}

void GemParticleSystemStoppedMessager::OnDestroy() { ClearCallbacks(); }

}  // namespace Velmo::VFX
