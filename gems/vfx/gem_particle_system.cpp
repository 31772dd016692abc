/*
 * Passes play and stop on to the systems gathered in Awake; before that the list is empty and both
 * do nothing.
 */
#include "gems/vfx/gem_particle_system.h"

#include "engine/core/game_object.h"

namespace Velmo::VFX {

void GemParticleSystem::Awake() {
  SubParticleSystems.Assign(GetGameObject().GetComponentsInChildren<Engine::ParticleSystem>(true));
}

void GemParticleSystem::ResetState() { StopAllRoutines(); }

void GemParticleSystem::OnDisable() { StopAllRoutines(); }

void GemParticleSystem::Play() {
  for (Engine::ParticleSystem* ps : SubParticleSystems) ps->Play(true);
}

void GemParticleSystem::Stop() {
  // Children are excluded because nested systems are in the list themselves.
  for (Engine::ParticleSystem* ps : SubParticleSystems) ps->Stop(false, Engine::ParticleSystemStopBehavior::StopEmitting);
}

}  // namespace Velmo::VFX
