// Gem::Instantiate: the back-end follows the parent.
#include "engine/core/game_object.h"
#include "engine/ui/ui_behaviour.h"
#include "gems/views/gem.h"
#include "gems/views/gpu_gem_impl.h"
#include "gems/views/ui_gem_impl.h"

namespace Velmo::Gems {

Gem& Gem::Instantiate(const std::string& gemID, Engine::Transform* parentTransform) {
  // A null parent also casts to null, so a gem created without a parent gets the GPU back-end.
  const bool ui = dynamic_cast<Engine::UI::RectTransform*>(parentTransform) != nullptr;
  Engine::GameObject& object = ui ? Engine::UI::CreateUIObject("Gem") : Engine::GameObject::Create("Gem");
  // The cast makes both branches meet as Gem&, since a conditional expression does not look for a
  // shared base class by itself.
  Gem& gem = ui ? static_cast<Gem&>(object.AddComponent<UIGemImpl>()) : object.AddComponent<GPUGemImpl>();
  object.GetTransform().SetParent(parentTransform, false);
  gem.Init(gemID);
  return gem;
}

}  // namespace Velmo::Gems
