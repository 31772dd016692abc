/*
 * Gives UI objects a rect transform, replacing a plain transform on first need.
 */
#include "engine/ui/ui_behaviour.h"

#include "engine/core/application.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

RectTransform& UIBehaviour::GetRectTransform() const { return RequireRectTransform(GetGameObject()); }

void UIBehaviour::Awake() { RequireRectTransform(GetGameObject()); }

RectTransform& RequireRectTransform(GameObject& object) {
  // Repeated calls return the same rect transform. Past this line the old transform is replaced,
  // so references to it must not be kept.
  if (auto* rect = dynamic_cast<RectTransform*>(&object.GetTransform())) return *rect;
  RectTransform& rect = object.ReplaceTransform<RectTransform>();
  rect.AdoptChildren();
  return rect;
}

GameObject& CreateUIObject(std::string name, Transform* parent) {
  GameObject& object = GameObject::Create(std::move(name), parent);
  RequireRectTransform(object);
  return object;
}

}  // namespace Engine::UI
