/*
 * Keeps the overrides in force in five tables on one registered component and serves static
 * lookups from them. Awake registers the component and empties its tables; after that AddBank and
 * RemoveBank change them, and the getters read them through Find and copy the value out. AddBank
 * runs two checks over the whole bank before its first write, which is what makes it all or
 * nothing. The tables do not record which bank an entry came from, so a caller must hand
 * RemoveBank the same bank it added.
 */
#include "ui/theming/customize_id_manager.h"

#include <stdexcept>

#include "engine/core/object.h"

namespace Velmo::UI {
namespace {

Engine::Ref<CustomizeIdManager> _instance;

// The entry under the id, else under the fallback id; empty ids are never looked up.
template <class Table>
const typename Table::mapped_type* Find(const Table& table, std::string_view id, std::string_view fallback) {
  // The tables are keyed by std::string, so the view is copied to make a key. The search ends at
  // the first key found, whatever its value: if the id is held with no text and the fallback with
  // "Bold", GetStringOverride gives none and not "Bold".
  if (!id.empty())
    if (auto it = table.find(std::string(id)); it != table.end()) return &it->second;
  if (!fallback.empty())
    if (auto it = table.find(std::string(fallback)); it != table.end()) return &it->second;
  return nullptr;
}

// Looks only at the table as it stands before the bank goes in, so an id given twice within the
// bank passes here and is left to CheckUnique.
template <class Entries, class Table>
void CheckFree(const Entries& entries, const Table& table) {
  for (const auto& entry : entries)
    for (const std::string& id : entry._ids)
      if (table.contains(id)) throw std::invalid_argument("An item with the same key has already been added. Key: " + id);
}

// A bank made in code has not been through ReadEntries, so its ids may repeat. The map serves as a
// set; its bool is not read.
template <class Entries>
void CheckUnique(const Entries& entries) {
  std::unordered_map<std::string, bool> seen;
  for (const auto& entry : entries)
    for (const std::string& id : entry._ids)
      if (!seen.emplace(id, true).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + id);
}

}  // namespace

void CustomizeIdManager::Awake() {
  _instance = Engine::Ref<CustomizeIdManager>(this);
  Init();
}

void CustomizeIdManager::OnDestroy() {
  // If A wakes and then B, B is the registered one, and destroying A afterwards must leave it so.
  if (_instance.Get() == this) _instance.Reset();
}

CustomizeIdManager* CustomizeIdManager::Instance() { return _instance.Get(); }

void CustomizeIdManager::Init() {
  _strings = {};
  _sprites = {};
  _colors = {};
  _textures = {};
  _templates = {};
  _strings.reserve(100);
  _sprites.reserve(100);
  _colors.reserve(100);
  _textures.reserve(100);
  _templates.reserve(100);
}

std::optional<std::string> CustomizeIdManager::GetStringOverride(std::string_view overrideId,
                                                                 std::string_view overrideIdFallback) {
  CustomizeIdManager* manager = Instance();
  if (!manager) return std::nullopt;
  const auto* found = Find(manager->_strings, overrideId, overrideIdFallback);
  return found ? *found : std::nullopt;
}

std::shared_ptr<Engine::Sprite> CustomizeIdManager::GetSpriteOverride(std::string_view overrideId,
                                                                      std::string_view overrideIdFallback) {
  CustomizeIdManager* manager = Instance();
  if (!manager) return nullptr;
  const auto* found = Find(manager->_sprites, overrideId, overrideIdFallback);
  return found ? *found : nullptr;
}

std::shared_ptr<Engine::Texture> CustomizeIdManager::GetTextureOverride(std::string_view overrideId,
                                                                        std::string_view overrideIdFallback) {
  CustomizeIdManager* manager = Instance();
  if (!manager) return nullptr;
  const auto* found = Find(manager->_textures, overrideId, overrideIdFallback);
  return found ? *found : nullptr;
}

std::optional<std::string> CustomizeIdManager::GetTemplateOverride(std::string_view overrideId,
                                                                   std::string_view overrideIdFallback) {
  CustomizeIdManager* manager = Instance();
  if (!manager) return std::nullopt;
  const auto* found = Find(manager->_templates, overrideId, overrideIdFallback);
  if (!found) return std::nullopt;
  return *found;
}

bool CustomizeIdManager::GetColorOverride(std::string_view overrideId, std::string_view overrideIdFallback,
                                          Engine::Color& color) {
  CustomizeIdManager* manager = Instance();
  const Engine::Color* found = manager ? Find(manager->_colors, overrideId, overrideIdFallback) : nullptr;
  // Written without a manager or a match as well, so color is set on both paths.
  color = found ? *found : Engine::Color::White();
  return found != nullptr;
}

void CustomizeIdManager::AddBank(const CustomizeIdBank& bank) {
  CustomizeIdManager* manager = Instance();
  if (!manager) throw std::logic_error("No CustomizeIdManager is awake");
  // Checked whole before anything goes in, so that a bad bank leaves the tables as they were.
  CheckUnique(bank._stringOverrides);
  CheckUnique(bank._spriteOverrides);
  CheckUnique(bank._colorOverrides);
  CheckUnique(bank._textureOverrides);
  CheckUnique(bank._templateOverrides);
  // Each kind is checked against its own table, so one id may stand both as a string and as a
  // colour.
  CheckFree(bank._stringOverrides, manager->_strings);
  CheckFree(bank._spriteOverrides, manager->_sprites);
  CheckFree(bank._colorOverrides, manager->_colors);
  CheckFree(bank._textureOverrides, manager->_textures);
  CheckFree(bank._templateOverrides, manager->_templates);
  // After the checks above, FillCache does not meet a key that is already present.
  bank.FillCacheString(manager->_strings, false);
  bank.FillCacheSprite(manager->_sprites, false);
  bank.FillCacheColor(manager->_colors, false);
  bank.FillCacheTexture(manager->_textures, false);
  bank.FillCacheTemplate(manager->_templates, false);
}

void CustomizeIdManager::RemoveBank(const CustomizeIdBank& bank) {
  CustomizeIdManager* manager = Instance();
  if (!manager) return;
  // The ids are taken from the bank as it is now; one dropped from its lists since AddBank stays
  // in the table.
  bank.FillCacheString(manager->_strings, true);
  bank.FillCacheSprite(manager->_sprites, true);
  bank.FillCacheColor(manager->_colors, true);
  bank.FillCacheTexture(manager->_textures, true);
  bank.FillCacheTemplate(manager->_templates, true);
}

size_t CustomizeIdManager::Count() const {
  // An id present in two kinds counts twice.
  return _strings.size() + _sprites.size() + _colors.size() + _textures.size() + _templates.size();
}

}  // namespace Velmo::UI
