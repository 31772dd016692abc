/*
 * Looks up a character's parts and materials by id and applies event configurations to them.
 * ApplyEventConfig finds the configuration, switches its parts, then copies theme materials onto
 * the character's own material copies, so the template's shared materials stay unchanged.
 */
#include "gems/puppets/puppet_parts.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "gems/themes/theme_events.h"

namespace Velmo::Puppet {

Engine::SpriteRenderer* PuppetParts::GetNamedSkinnedMeshRenderer(std::string_view id) const {
  // A linear search in which the first entry wins if an id occurs twice.
  for (const auto& entry : namedSkinnedMeshRenderers)
    if (entry.Id == id) return entry.Renderer;
  return nullptr;
}

void PuppetParts::EnableSkinnedMeshRenderer(std::string_view id, bool enable) {
  // An unknown id is ignored. The part's whole game object is switched, not just its renderer.
  if (auto* renderer = GetNamedSkinnedMeshRenderer(id)) renderer->GetGameObject().SetActive(enable);
}

std::shared_ptr<Engine::Material> PuppetParts::GetNamedPuppetMaterial(std::string_view id) const {
  for (const auto& entry : namedPuppetMaterials)
    if (entry.Id == id) return entry.Material;
  return nullptr;
}

void PuppetParts::ApplyEventConfig(std::string_view eventId) {
  const EventConfig* config = nullptr;
  for (const auto& entry : eventConfigs)
    if (entry.EventId == eventId) {
      config = &entry;
      break;
    }
  if (!config) {
    Engine::Debug::LogError("EventId not found, check code & data:" + std::string(eventId) + " in:" + GetGameObject().Name(),
                            this);
    return;
  }
  for (const auto& part : config->SkinnedMeshRendererConfigs) EnableSkinnedMeshRenderer(part.RendererId, part.Activate);
  // The parts are already switched at this point, so they follow the event even without a theme.
  if (!Velmo::Sparvo::ThemeEventManager::Data()) return;  // no theme loaded: nothing to copy from
  // MaterialInstances and MaterialSources run in parallel: copy i was made from source i. If
  // sources 0 and 2 are the target, copies 0 and 2 both take the theme's values.
  for (const auto& override : config->MaterialConfigs) {
    const auto target = GetNamedPuppetMaterial(override.IdOfPuppetMaterialToOverride);
    const auto source = Velmo::Sparvo::ThemeEventManager::GetPuppetMaterial(override.IdOfOverridingAdditionnalMaterial);
    if (!target || !source) continue;
    // The copies made from the target: by origin, since a copy's own values (alpha, stencil)
    // may already differ from the template's.
    for (size_t i = 0; i < MaterialInstances.size(); ++i)
      if (MaterialSources[i] == target) MaterialInstances[i]->CopyMatchingPropertiesFrom(*source);
  }
}

}  // namespace Velmo::Puppet
