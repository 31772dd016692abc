/*
 * Keeps named four-float values in a plain list that is searched from the front.
 */
#include "ui/buttons/widget_material.h"

namespace Velmo::UI {

bool WidgetMaterial::HasProperty(std::string_view name) const {
  for (const Property& p : properties_)
    if (p.name == name) return true;
  return false;
}

void WidgetMaterial::Set(std::string_view name, Engine::Vector4 value) {
  for (Property& p : properties_)
    if (p.name == name) {
      p.value = value;
      return;
    }
  // Reached only when no entry matched, so a name occurs at most once and lookups may stop at the
  // first hit.
  properties_.push_back({std::string(name), value});
}

Engine::Vector4 WidgetMaterial::Get(std::string_view name) const {
  for (const Property& p : properties_)
    if (p.name == name) return p.value;
  return {};
}

}  // namespace Velmo::UI
