#pragma once
// PuppetTemplate: a character template of the "puppets" bundle, a JSON asset named after the
// character's class that lists its parts (sprites of the bundle, placed in a hierarchy, each
// with its own sorting group), its materials, clips and animator controller, its named parts
// and event configurations, and the class's own fields:
//
//   {"class": "VareFrontHeadbandStarsPuppet", "defaultSize": 300, "relativeAnchors": [0.5, 0],
//    "materials": [{"Id": "Skin", "Material": {"shader": "Velmo/Puppet"}}],
//    "parts": [{"name": "body", "sprite": "vare/body.png", "pivot": [0.5, 0], "pixelsPerUnit": 1,
//               "position": [0, 0], "rotation": 0, "scale": [1, 1], "order": 0, "material": "Skin"},
//              {"name": "hat", "parent": "body", "sprite": "vare/hat.png", "order": 3},
//              {"name": "window", "mask": "vare/window.png"}],
//    "namedRenderers": [{"Id": "Hat", "part": "hat"}],
//    "eventConfigs": [{"EventId": "noHat", "SkinnedMeshRendererConfigs": [{"RendererId": "Hat", "Activate": false}],
//                      "MaterialConfigs": []}],
//    "clips": [...], "controller": {...}, "anmEvents": true, "fields": {...}}
//
// Instantiate builds the object tree inactive, adds the class's component (registered by
// class name, PuppetClasses), gives it its fields and then activates the root, so the
// character's set-up sees a finished tree. Authoring errors are AssetErrors naming the key.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/animation/animation_assets.h"
#include "engine/core/game_object.h"
#include "engine/io/asset_bundle.h"
#include "engine/io/json.h"
#include "engine/io/loaded_asset.h"
#include "engine/render/sprite.h"

namespace Engine {
class Material;
}  // namespace Engine

namespace Velmo::Puppet {

class Puppet;
class PuppetTemplate;

// What a character class reads from its template when it is made.
class PuppetBuild {
 public:
  PuppetBuild(const PuppetTemplate& source, Engine::GameObject& root) : source_(source), root_(root) {}
  // The "fields" object of the template (an empty object when absent).
  Engine::AssetReader Fields() const;
  Engine::GameObject& Root() const { return root_; }
  // The part of that name; an AssetError naming the field when there is none.
  Engine::GameObject& Part(const std::string& name, std::string_view field) const;
  std::shared_ptr<Engine::Sprite> Picture(const std::string& name, std::string_view field) const;

 private:
  const PuppetTemplate& source_;
  Engine::GameObject& root_;
};

// Character classes by name: Register<T>("T") once per process.
class PuppetClasses {
 public:
  using Factory = std::function<Puppet&(Engine::GameObject& root)>;
  template <class T>
  static void Register(const std::string& name) {
    Add(name, [](Engine::GameObject& root) -> Puppet& { return root.AddComponent<T>(); });
  }
  static void Add(const std::string& name, Factory factory);
  static const Factory* Find(const std::string& name);
};

class PuppetTemplate final : public Engine::LoadedAsset {
 public:
  struct Part {
    std::string name, parent;
    std::shared_ptr<Engine::Sprite> sprite;  // none: a plain joint
    std::shared_ptr<Engine::Sprite> mask;    // a sprite mask's picture
    Engine::Vector2 position{0, 0}, scale{1, 1};
    float rotation = 0;
    int order = 0;
    std::string material;
    bool active = true;
    bool rendererEnabled = true;  // a part switched on by code (a key note)
  };

  PuppetTemplate(std::string name, Engine::Json::Value document, Engine::AssetBundle& bundle);

  const std::string& ClassName() const { return className_; }
  // Makes the character under the parent (or as a root object).
  Puppet& Instantiate(Engine::Transform* parent = nullptr) const;

  static std::shared_ptr<PuppetTemplate> LoadFromBundle(Engine::AssetBundle& bundle, const std::string& path,
                                                        std::vector<uint8_t> bytes);

 private:
  friend class PuppetBuild;
  // A picture of the bundle, decoded once; null when there is none.
  std::shared_ptr<Engine::Sprite> LoadPicture(const std::string& name) const;
  void ReadDocument();

  Engine::Json::Value document_;
  Engine::AssetBundle* bundle_;
  std::string className_;
  std::vector<Part> parts_;
  std::map<std::string, std::shared_ptr<Engine::Material>> materials_;
  mutable std::map<std::string, std::shared_ptr<Engine::Sprite>> pictures_;
  std::shared_ptr<Engine::AnimatorController> controller_;
};

}  // namespace Velmo::Puppet
