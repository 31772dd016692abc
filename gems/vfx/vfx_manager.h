#pragma once
// VFXManager: the pools of effects, one per effect type, made on first demand.
//
//   auto& sparkles = VFXManager::Get<PaintParticleSystem>();
//   GemParticleSystemExtensions::SetDepth(sparkles, "GAME_FRONT", 10);
//   sparkles.Play();
//   ...
//   sparkles.Stop();
//   GemParticleSystemExtensions::ReleaseAfterDisappearance(sparkles);   // back once it is dark
//
// A pool keeps at most `maximumParticleControllers` (7) idle effects, inactive children of
// its pool object "VFXPool-<type>", handed out oldest first; an effect released to a full pool
// is destroyed. An effect got from a pool carries the settings of its last user except what
// its OnReturnedToPool and ResetState reset. Main thread only.
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"
#include "gems/vfx/gem_particle_system.h"

namespace Velmo::VFX {

class PoolParticleController : public Engine::Component {
 public:
  // The template the pool instantiates, by its registered name (the effect type's name).
  std::string gemParticleSystemTemplate;
  int maximumParticleControllers = 7;
  std::deque<Engine::Ref<GemParticleSystem>> gemParticleControllers;

  // Sets the template and the idle limit and forgets the queued effects (not destroying them).
  void ResetPool(std::string templateName, int maxCount);
  // The effect that waited longest (activated), or a new copy of the template at the scene's
  // root; ResetState has run on it.
  GemParticleSystem& GetParticleController();
  // Takes an effect back: sub-systems stopped and cleared, messagers removed, routines
  // stopped, OnReturnedToPool; queued inactive under the pool object, or destroyed when the
  // pool is full.
  void ReleaseParticleController(GemParticleSystem* effect);
};

class VFXManager : public Engine::Component {
 public:
  // The board's zoom factor; the drop effect scales its bursts by it.
  float screenScale = 1;

  // The registered manager; the first in the scene, or a new object "VFXManager".
  static VFXManager& Instance();
  template <class T>
  static T& Get() {
    return static_cast<T&>(Instance().GetByName(Engine::SimpleTypeName<T>()));
  }
  // Hands an effect back at once; an effect of a type without a pool is destroyed.
  static void Release(GemParticleSystem* effect);
  static void Release(GemParticleSystem& effect) { Release(&effect); }

  template <class T>
  PoolParticleController& AddPool() {
    return AddPool(Engine::SimpleTypeName<T>());
  }
  PoolParticleController& AddPool(const std::string& key);
  // The effect of the type named `key` (the class's simple name).
  GemParticleSystem& GetByName(const std::string& key);
  PoolParticleController* FindPool(const std::string& key) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  std::unordered_map<std::string, Engine::Ref<PoolParticleController>> pools;
};

}  // namespace Velmo::VFX
