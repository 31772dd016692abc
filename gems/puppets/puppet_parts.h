#pragma once
// PuppetParts: a character with named part renderers and materials, and event configurations
// that switch parts on or off and copy a theme event's materials onto the character's
// material copies.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gems/puppets/puppet.h"

namespace Velmo::Puppet {

class PuppetParts : public Puppet {
 public:
  struct NamedMaterial {
    std::string Id;
    std::shared_ptr<Engine::Material> Material;  // a template material
  };
  struct NamedSkinnedMeshRenderer {
    std::string Id;
    Engine::SpriteRenderer* Renderer = nullptr;
  };
  struct SkinnedMeshRendererConfig {
    std::string RendererId;
    bool Activate = true;
  };
  struct MaterialConfig {
    std::string IdOfPuppetMaterialToOverride;
    std::string IdOfOverridingAdditionnalMaterial;
  };
  struct EventConfig {
    std::string EventId;
    std::vector<SkinnedMeshRendererConfig> SkinnedMeshRendererConfigs;
    std::vector<MaterialConfig> MaterialConfigs;
  };

  std::vector<NamedMaterial> namedPuppetMaterials;
  std::vector<NamedSkinnedMeshRenderer> namedSkinnedMeshRenderers;
  std::vector<EventConfig> eventConfigs;

  Engine::SpriteRenderer* GetNamedSkinnedMeshRenderer(std::string_view id) const;
  void EnableSkinnedMeshRenderer(std::string_view id, bool enable);
  std::shared_ptr<Engine::Material> GetNamedPuppetMaterial(std::string_view id) const;
  // Switches the parts of the configuration with that id (exact match) and copies the theme
  // event's materials it names; logs and changes nothing when there is no such
  // configuration. Without theme data the material overrides are skipped.
  void ApplyEventConfig(std::string_view eventId);
};

}  // namespace Velmo::Puppet
