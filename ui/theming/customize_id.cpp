/*
 * Finds themed values for UI elements, with one pair of functions for each kind of value. The
 * overload taking a component reads both ids from the CustomizeId on the same object and forwards
 * them to the overload taking ids. That one builds the full ids and asks CustomizeIdManager for an
 * override. A lookup that finds nothing returns the caller's default, so a theme needs to list
 * only what it changes.
 */
#include "ui/theming/customize_id.h"

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "ui/theming/customize_id_manager.h"

namespace Velmo::UI {

namespace {
// Null when the object has no CustomizeId, which the callers below turn into the default.
const CustomizeId* IdsOf(const Engine::Component& component) {
  return component.GetGameObject().GetComponent<CustomizeId>();
}
}  // namespace

// Uses the main id only; the fallback id plays no part in the result.
std::string CustomizeId::GetCustomizeId(std::string_view propertyId) const {
  return GetFullCustomizeId(_customizeId, propertyId);
}

// The dot is added only before a non-empty property id, so "Panel" alone stays "Panel". Dots
// inside the parts are not escaped: "Panel" with "title.color" and "Panel.title" with "color" both
// give "Panel.title.color".
std::string CustomizeId::GetFullCustomizeId(std::string_view customizeId, std::string_view propertyId) {
  std::string full(customizeId);
  if (!propertyId.empty()) {
    full += '.';
    full += propertyId;
  }
  return full;
}

std::string CustomizeId::GetString(const Engine::Component*, std::string_view customizeId,
                                   std::string_view customizeIdFallback, std::string defaultValue,
                                   std::string_view propertyId) {
  // Returns before the manager is asked, so a fallback id has no effect on an element whose main
  // id is empty.
  if (customizeId.empty()) return defaultValue;
  auto found = CustomizeIdManager::GetStringOverride(GetFullCustomizeId(customizeId, propertyId),
                                                     GetFullCustomizeId(customizeIdFallback, propertyId));
  // Tests whether an override exists, not whether it has text, so a theme can blank a text on
  // purpose.
  return found ? std::move(*found) : std::move(defaultValue);
}

Engine::Color CustomizeId::GetColor(const Engine::Component*, std::string_view customizeId,
                                    std::string_view customizeIdFallback, Engine::Color defaultValue,
                                    std::string_view propertyId) {
  if (customizeId.empty()) return defaultValue;
  // The returned bool tells whether an override was found, not the colour itself, so a black or
  // fully transparent override still wins over the default.
  Engine::Color color;
  if (CustomizeIdManager::GetColorOverride(GetFullCustomizeId(customizeId, propertyId),
                                           GetFullCustomizeId(customizeIdFallback, propertyId), color))
    return color;
  return defaultValue;
}

std::shared_ptr<Engine::Sprite> CustomizeId::GetSprite(const Engine::Component*, std::string_view customizeId,
                                                       std::string_view customizeIdFallback,
                                                       std::shared_ptr<Engine::Sprite> defaultValue,
                                                       std::string_view propertyId) {
  if (customizeId.empty()) return defaultValue;
  auto found = CustomizeIdManager::GetSpriteOverride(GetFullCustomizeId(customizeId, propertyId),
                                                     GetFullCustomizeId(customizeIdFallback, propertyId));
  // A null pointer counts as not found, so an override can replace a sprite but cannot remove it.
  return found ? found : defaultValue;
}

std::shared_ptr<Engine::Texture> CustomizeId::GetTexture(const Engine::Component*, std::string_view customizeId,
                                                         std::string_view customizeIdFallback,
                                                         std::shared_ptr<Engine::Texture> defaultValue,
                                                         std::string_view propertyId) {
  if (customizeId.empty()) return defaultValue;
  auto found = CustomizeIdManager::GetTextureOverride(GetFullCustomizeId(customizeId, propertyId),
                                                      GetFullCustomizeId(customizeIdFallback, propertyId));
  // As with sprites, null gives the default, so a theme cannot clear a texture.
  return found ? found : defaultValue;
}

std::string CustomizeId::GetTemplate(const Engine::Component*, std::string_view customizeId,
                                     std::string_view customizeIdFallback, std::string defaultValue,
                                     std::string_view propertyId) {
  if (customizeId.empty()) return defaultValue;
  auto found = CustomizeIdManager::GetTemplateOverride(GetFullCustomizeId(customizeId, propertyId),
                                                       GetFullCustomizeId(customizeIdFallback, propertyId));
  // The order matters, as the name may be read only once it is known to exist. An override naming
  // an unregistered template is dropped here, so the element is still built from its default
  // instead of failing when the template is instantiated.
  if (!found || found->empty() || !Engine::Templates::Has(*found)) return defaultValue;
  return std::move(*found);
}

// A CustomizeId whose main id is empty gives the same result as none at all: the overload called
// below returns the default for it.
std::string CustomizeId::GetString(const Engine::Component& component, std::string defaultValue,
                                   std::string_view propertyId) {
  const CustomizeId* ids = IdsOf(component);
  if (!ids) return defaultValue;
  return GetString(&component, ids->_customizeId, ids->_customizeIdFallback, std::move(defaultValue), propertyId);
}

Engine::Color CustomizeId::GetColor(const Engine::Component& component, Engine::Color defaultValue,
                                    std::string_view propertyId) {
  const CustomizeId* ids = IdsOf(component);
  if (!ids) return defaultValue;
  return GetColor(&component, ids->_customizeId, ids->_customizeIdFallback, defaultValue, propertyId);
}

std::shared_ptr<Engine::Sprite> CustomizeId::GetSprite(const Engine::Component& component,
                                                       std::shared_ptr<Engine::Sprite> defaultValue,
                                                       std::string_view propertyId) {
  const CustomizeId* ids = IdsOf(component);
  if (!ids) return defaultValue;
  return GetSprite(&component, ids->_customizeId, ids->_customizeIdFallback, std::move(defaultValue), propertyId);
}

std::shared_ptr<Engine::Texture> CustomizeId::GetTexture(const Engine::Component& component,
                                                         std::shared_ptr<Engine::Texture> defaultValue,
                                                         std::string_view propertyId) {
  const CustomizeId* ids = IdsOf(component);
  if (!ids) return defaultValue;
  return GetTexture(&component, ids->_customizeId, ids->_customizeIdFallback, std::move(defaultValue), propertyId);
}

// The registration check applies to overrides only. The default comes back unchecked on each path,
// so the caller must pass a name it can use.
std::string CustomizeId::GetTemplate(const Engine::Component& component, std::string defaultValue,
                                     std::string_view propertyId) {
  const CustomizeId* ids = IdsOf(component);
  if (!ids) return defaultValue;
  return GetTemplate(&component, ids->_customizeId, ids->_customizeIdFallback, std::move(defaultValue), propertyId);
}

}  // namespace Velmo::UI
