#pragma once
// Theme events: an occasion the animated characters are dressed for. ThemeEventData names the
// characters' event configuration and holds replacement materials by name;
// ThemeEventsList maps events to their data's resource path; ThemeEventManager (a scene
// service) loads the current event's data once at start-up (Init) and answers material
// look-ups. Main thread only.
//
// Assets (JSON resources):
//   ThemeEventsList  {"EventDataLists": [{"EventId": "Default", "Path": "ThemeEvents/Default"}]}
//   ThemeEventData   {"puppetEventId": "default",
//                     "puppetMaterials": [{"Id": "Hat", "Material": {"shader": "Sprites/Default",
//                                          "colors": {"_Color": [1, 0.8, 0.2, 1]},
//                                          "floats": {"_Glow": 0.5}}}]}
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/io/editor_asset.h"

namespace Engine {
class Material;
}

namespace Velmo::Sparvo {

// A material written in an asset: {"shader": name, "colors": {name: colour}, "floats": {name: value}}.
std::shared_ptr<Engine::Material> ReadMaterialAsset(const Engine::AssetReader& reader);

class ThemeEventData : public Engine::EditorAsset {
 public:
  struct PuppetMaterial {
    std::string Id;
    std::shared_ptr<Engine::Material> Material;
  };
  std::string puppetEventId;
  std::vector<PuppetMaterial> puppetMaterials;

  const std::string& PuppetEventId() const { return puppetEventId; }
  // The first material whose id equals `id` ignoring letter case (ordinal, no culture rules);
  // null when none does.
  std::shared_ptr<Engine::Material> GetPuppetMaterial(std::string_view id) const;
  void Read(const Engine::AssetReader& reader) override;
};

class ThemeEventsList;

class ThemeEventManager : public Engine::Component {
 public:
  enum class Events { Default = 0 };

  std::shared_ptr<ThemeEventsList> EventsList;
  Events CurrentEvent = Events::Default;

  // The loaded data of the current event; null until Init ran (or when it found none).
  static std::shared_ptr<ThemeEventData> Data();
  // Loads the current event's data through the registered manager.
  static void Init();
  // Data()'s material of that name; null without data or without such a material.
  static std::shared_ptr<Engine::Material> GetPuppetMaterial(std::string_view id);

  void Awake() override;
  void LoadThemeData();
};

class ThemeEventsList : public Engine::EditorAsset {
 public:
  struct ThemeEventDataPath {
    ThemeEventManager::Events EventId = ThemeEventManager::Events::Default;
    std::string Path;
  };
  std::vector<ThemeEventDataPath> EventDataLists;

  // The data at the path of the first entry of that event; null when no entry has it or no
  // data asset stands at its path.
  std::shared_ptr<ThemeEventData> LoadEvent(ThemeEventManager::Events event) const;
  void Read(const Engine::AssetReader& reader) override;
};

}  // namespace Velmo::Sparvo
