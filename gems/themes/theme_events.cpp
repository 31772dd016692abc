/*
 * Loads the data of the current theme event and answers lookups of puppet materials from it. A
 * manager registers itself in Awake, Init then has it load its event through the events list, and
 * the static getters read the result from one service of the application. Until Init has succeeded
 * there is no data and the getters return null, so callers must treat null as "no theme".
 */
#include "gems/themes/theme_events.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/material.h"

namespace Velmo::Sparvo {

namespace {

struct ThemeState final : Engine::Service {
  // Held as a Ref, so Init can tell when the manager no longer exists.
  Engine::Ref<ThemeEventManager> manager;
  std::shared_ptr<ThemeEventData> data;
};

ThemeState& State() { return Engine::Application::Current().GetService<ThemeState>(); }

// Changes only the ASCII letters a to z, whatever the locale; accented letters must match exactly.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The sizes are compared first because std::equal takes its length from a and would otherwise read
// past a shorter b.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

}  // namespace

// Only the shader is required. Colours and floats are set by property name on top of the new
// material, and a missing group leaves the shader's values alone.
std::shared_ptr<Engine::Material> ReadMaterialAsset(const Engine::AssetReader& reader) {
  auto material = Engine::Material::Create(reader.Required<std::string>("shader"));
  if (auto colors = reader.OptionalObject("colors"))
    for (const auto& [name, value] : colors->Value().items()) {
      Engine::Color c;
      Engine::AssetValues::Convert(value, c);
      material->SetColor(name, c);
    }
  if (auto floats = reader.OptionalObject("floats"))
    for (const auto& [name, value] : floats->Value().items()) material->SetFloat(name, value.get<float>());
  return material;
}

// Case is ignored, and with duplicate ids the first entry wins. Null means that the theme has no
// material for that id.
std::shared_ptr<Engine::Material> ThemeEventData::GetPuppetMaterial(std::string_view id) const {
  for (const PuppetMaterial& entry : puppetMaterials)
    if (EqualsIgnoringCase(entry.Id, id)) return entry.Material;
  return nullptr;
}

// The materials are built while reading, so lookups later hand out the same shared object each
// time instead of a copy.
void ThemeEventData::Read(const Engine::AssetReader& reader) {
  reader.Require("puppetEventId", puppetEventId);
  for (const Engine::AssetReader& entry : reader.Elements("puppetMaterials"))
    puppetMaterials.push_back({entry.Required<std::string>("Id"), ReadMaterialAsset(entry.Object("Material"))});
}

// The first entry for the event decides: if its asset is missing the result is null, even if a
// later entry names the same event.
std::shared_ptr<ThemeEventData> ThemeEventsList::LoadEvent(ThemeEventManager::Events event) const {
  for (const ThemeEventDataPath& entry : EventDataLists) {
    if (entry.EventId != event) continue;
    if (!Engine::EditorAssets::Exists(entry.Path)) return nullptr;
    return Engine::EditorAssets::Load<ThemeEventData>(entry.Path);
  }
  return nullptr;
}

void ThemeEventsList::Read(const Engine::AssetReader& reader) {
  for (const Engine::AssetReader& entry : reader.Elements("EventDataLists")) {
    ThemeEventDataPath path;
    // "Default" is the one name mapped to an event; a new event needs its own line here as well as
    // its enumerator.
    entry.RequireEnum("EventId", path.EventId, [](std::string_view name) -> std::optional<ThemeEventManager::Events> {
      if (name == "Default") return ThemeEventManager::Events::Default;
      return std::nullopt;
    });
    entry.Require("Path", path.Path);
    EventDataLists.push_back(std::move(path));
  }
}

// The manager that wakes last replaces an earlier one.
void ThemeEventManager::Awake() { State().manager = Engine::Ref<ThemeEventManager>(*this); }

std::shared_ptr<ThemeEventData> ThemeEventManager::Data() { return State().data; }

// Must come after a manager's Awake; without a living manager it does nothing and the data stays
// as it was.
void ThemeEventManager::Init() {
  if (ThemeEventManager* manager = State().manager.Get()) manager->LoadThemeData();
}

std::shared_ptr<Engine::Material> ThemeEventManager::GetPuppetMaterial(std::string_view id) {
  const auto& data = State().data;
  return data ? data->GetPuppetMaterial(id) : nullptr;
}

// Without a list the previous data is kept. With one, the result always replaces it, so an event
// that isn't found clears the theme to null.
void ThemeEventManager::LoadThemeData() {
  if (!EventsList) {
    Engine::Debug::LogError("The scriptable object EventsList is not assigned to EventManager, or has failed to load.");
    return;
  }
  State().data = EventsList->LoadEvent(CurrentEvent);
}

}  // namespace Velmo::Sparvo
