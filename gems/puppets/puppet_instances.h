#pragma once
// The class-wide character instances (CatBoosterPuppet::Instance and the wand characters'),
// kept per running application: made from the class's template on first use, forgotten when
// destroyed or cleaned.
#include <functional>
#include <map>
#include <string>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"
#include "gems/puppets/puppet_db.h"

namespace Velmo::Puppet {

struct PuppetInstances final : Engine::Service {
  std::map<std::string, Engine::Ref<Puppet>> cachedPuppets;
};

// The cached T, or a new one from its template set up by `setUp`; null without a template.
template <class T>
T* CachedPuppet(const std::function<void(T&)>& setUp) {
  auto& cache = Engine::Application::Current().GetService<PuppetInstances>().cachedPuppets;
  const std::string name = Engine::SimpleTypeName<T>();
  if (auto* cached = cache[name].Get()) return static_cast<T*>(cached);
  auto found = PuppetDB::GetPuppetTemplate<T>();
  if (!found) return nullptr;
  T& made = static_cast<T&>(found->Instantiate());
  cache[name] = Engine::Ref<Puppet>(&made);
  setUp(made);
  return &made;
}

// Destroys the cached T's object and forgets it.
template <class T>
void CleanCachedPuppet() {
  auto& cache = Engine::Application::Current().GetService<PuppetInstances>().cachedPuppets;
  const std::string name = Engine::SimpleTypeName<T>();
  if (auto* cached = cache[name].Get()) Engine::Destroy(&cached->GetGameObject());
  cache.erase(name);
}

}  // namespace Velmo::Puppet
