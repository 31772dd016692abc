#pragma once
// CustomizeId: the customisation ids of a themable element, and the themed lookups every
// themable element calls when it builds itself.
//
//   full id = customisation id                     (empty property id)
//           = customisation id + "." + property id  ("MainButton" + "topColor" -> "MainButton.topColor")
//
// A lookup with an empty customisation id gives the default at once. Otherwise the manager is
// asked for the full id of the customisation id, then for that of the fallback id (an empty
// fallback id with "topColor" gives ".topColor"); what neither finds gives the default. A found
// text is returned as it is, an empty one included; a found sprite, texture or template that is
// missing gives the default. Ids compare exactly, letter case included.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace Velmo::UI {

class CustomizeId : public Engine::Component {
 public:
  std::string _customizeId;
  std::string _customizeIdFallback;

  // The full id of this element's customisation id and the property id.
  std::string GetCustomizeId(std::string_view propertyId) const;
  static std::string GetFullCustomizeId(std::string_view customizeId, std::string_view propertyId);

  // The themed value, or the default. The calling component does not change the result.
  static std::string GetString(const Engine::Component* component, std::string_view customizeId,
                               std::string_view customizeIdFallback, std::string defaultValue,
                               std::string_view propertyId);
  static Engine::Color GetColor(const Engine::Component* component, std::string_view customizeId,
                                std::string_view customizeIdFallback, Engine::Color defaultValue,
                                std::string_view propertyId);
  static std::shared_ptr<Engine::Sprite> GetSprite(const Engine::Component* component, std::string_view customizeId,
                                                   std::string_view customizeIdFallback,
                                                   std::shared_ptr<Engine::Sprite> defaultValue,
                                                   std::string_view propertyId);
  static std::shared_ptr<Engine::Texture> GetTexture(const Engine::Component* component, std::string_view customizeId,
                                                     std::string_view customizeIdFallback,
                                                     std::shared_ptr<Engine::Texture> defaultValue,
                                                     std::string_view propertyId);
  // A template by its registered name; a name no template is registered under gives the default.
  static std::string GetTemplate(const Engine::Component* component, std::string_view customizeId,
                                 std::string_view customizeIdFallback, std::string defaultValue,
                                 std::string_view propertyId);

  // The same with the ids of the CustomizeId on the component's scene object; the default when
  // it has none.
  static std::string GetString(const Engine::Component& component, std::string defaultValue, std::string_view propertyId);
  static Engine::Color GetColor(const Engine::Component& component, Engine::Color defaultValue, std::string_view propertyId);
  static std::shared_ptr<Engine::Sprite> GetSprite(const Engine::Component& component,
                                                   std::shared_ptr<Engine::Sprite> defaultValue,
                                                   std::string_view propertyId);
  static std::shared_ptr<Engine::Texture> GetTexture(const Engine::Component& component,
                                                     std::shared_ptr<Engine::Texture> defaultValue,
                                                     std::string_view propertyId);
  static std::string GetTemplate(const Engine::Component& component, std::string defaultValue, std::string_view propertyId);
};

// A component that only shows, in the editor, the customisation ids an element asks for.
class CustomizeIdDebugViewer : public Engine::Component {
 public:
  std::string CustomizationIds;
};

}  // namespace Velmo::UI
