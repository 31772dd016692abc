/*
 * Keeps one registered manager per running application and, under it, one pool of reusable effects
 * per type name. A request finds or adds the pool for a name, which reuses an idle effect or
 * instantiates the template of that same name. A release goes the other way, from the effect's
 * runtime type to the name and so to the pool, which silences the effect before it queues or
 * destroys it. The type name thus ties the pool key, the template and the concrete class together,
 * and the three must agree.
 */
#include "gems/vfx/vfx_manager.h"

#include <typeinfo>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "gems/vfx/effects/effect_templates.h"
#include "gems/vfx/stopped_messagers.h"

namespace Velmo::VFX {

namespace {

// The running application's registered manager.
struct Registration final : Engine::Service {
  Engine::Ref<VFXManager> manager;
};

Registration& Registered() { return Engine::Application::Current().GetService<Registration>(); }

}  // namespace

void VFXManager::Awake() {
  auto& registration = Registered();
  // A second manager removes its whole object and leaves the existing registration and templates
  // as they are.
  if (registration.manager && registration.manager.Get() != this) {
    Engine::Destroy(GetGameObject());
    return;
  }
  registration.manager = Engine::Ref<VFXManager>(*this);
  RegisterEffectTemplates();
}

void VFXManager::OnDestroy() {
  if (!Engine::Application::HasCurrent()) return;
  auto* registration = Engine::Application::Current().FindService<Registration>();
  // A duplicate that destroyed itself in Awake must not unregister the manager in use.
  if (registration && registration->manager.Get() == this) registration->manager = {};
}

VFXManager& VFXManager::Instance() {
  auto& registration = Registered();
  if (VFXManager* manager = registration.manager.Get()) return *manager;
  if (auto* found = Engine::Application::Current().GetScene().FindObjectOfType<VFXManager>()) {
    registration.manager = Engine::Ref<VFXManager>(*found);
    return *found;
  }
  return Engine::GameObject::Create("VFXManager").AddComponent<VFXManager>();
}

PoolParticleController* VFXManager::FindPool(const std::string& key) const {
  const auto it = pools.find(key);
  return it == pools.end() ? nullptr : it->second.Get();
}

PoolParticleController& VFXManager::AddPool(const std::string& key) {
  auto& object = Engine::GameObject::Create("VFXPool-" + key, &GetTransform());
  auto& pool = object.AddComponent<PoolParticleController>();
  pool.ResetPool(key, 7);
  pools[key] = Engine::Ref<PoolParticleController>(pool);
  return pool;
}

GemParticleSystem& VFXManager::GetByName(const std::string& key) {
  PoolParticleController* pool = FindPool(key);
  if (!pool) pool = &AddPool(key);
  return pool->GetParticleController();
}

void VFXManager::Release(GemParticleSystem* effect) {
  if (!effect) return;
  // typeid on the dereferenced pointer gives the concrete class, so an effect passed as its base
  // type still finds the pool of its own type.
  PoolParticleController* pool = Instance().FindPool(Engine::SimpleTypeName(typeid(*effect)));
  if (!pool) {
    Engine::Destroy(effect->GetGameObject());
    return;
  }
  pool->ReleaseParticleController(effect);
}

void PoolParticleController::ResetPool(std::string templateName, int maxCount) {
  gemParticleSystemTemplate = std::move(templateName);
  maximumParticleControllers = maxCount;
  gemParticleControllers.clear();
}

GemParticleSystem& PoolParticleController::GetParticleController() {
  GemParticleSystem* effect = nullptr;
  // With a queue of a destroyed effect, then A, then B, two entries are popped, A is returned and
  // B stays queued.
  while (!effect && !gemParticleControllers.empty()) {
    effect = gemParticleControllers.front().Get();  // a destroyed idle effect is skipped
    gemParticleControllers.pop_front();
  }
  if (effect) {
    effect->GetGameObject().SetActive(true);
  } else {
    Engine::GameObject& copy = Engine::Templates::Instantiate(gemParticleSystemTemplate);
    effect = copy.GetComponent<GemParticleSystem>();
    if (!effect)
      throw std::runtime_error("The effect template '" + gemParticleSystemTemplate + "' has no GemParticleSystem");
  }
  effect->ResetState();
  return *effect;
}

void PoolParticleController::ReleaseParticleController(GemParticleSystem* effect) {
  if (!effect) {
    Engine::Debug::Log("Releasing a null GemParticleSystem — no-op.");
    return;
  }
  for (Engine::ParticleSystem* ps : effect->SubParticleSystems) {
    // The stop action is cleared and the messager dismissed before Stop, so that this forced stop
    // is not reported as a natural end and does not start another release.
    ps->main.stopAction = Engine::ParticleSystemStopAction::None;
    if (auto* messager = ps->GetGameObject().GetComponent<ParticleSystemStoppedMessager>()) messager->Dismiss();
    ps->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->Clear(true);
  }
  if (auto* messager = effect->GetGameObject().GetComponent<GemParticleSystemStoppedMessager>()) messager->Dismiss();
  effect->StopAllRoutines();
  effect->OnReturnedToPool();
  // With a limit of 7, an effect that finds 6 idle ones is queued as the seventh, and the next one
  // is destroyed.
  if (static_cast<int>(gemParticleControllers.size()) < maximumParticleControllers) {
    effect->GetTransform().SetParent(&GetTransform(), false);
    effect->GetGameObject().SetActive(false);
    gemParticleControllers.emplace_back(*effect);
  } else {
    Engine::Destroy(effect->GetGameObject());
  }
}

}  // namespace Velmo::VFX
