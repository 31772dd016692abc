/*
 * Turns a theme's bank asset into five lists of override entries, answers lookups on those lists,
 * and copies their ids and values into a caller's tables or takes them out again. Read builds the
 * lists one kind at a time through ReadEntries, with a small lambda per kind for the value. The
 * lookups scan the lists through FirstWithId and ignore case, while the tables that FillCache
 * serves are keyed by the exact text of the id.
 */
#include "ui/theming/customize_id_bank.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "ui/theming/theme_assets.h"

namespace Velmo::UI {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The size test must come first: std::equal is given no end for b here and would read past it if
  // b were the shorter.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values other than EOF, and a non-ASCII char
           // can be negative, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

template <class Entry>
const Entry* FirstWithId(const std::vector<Entry>& entries, std::string_view id) {
  if (id.empty()) return nullptr;
  for (const Entry& entry : entries)
    for (const std::string& candidate : entry._ids)
      if (EqualsIgnoreCase(candidate, id)) return &entry;
  return nullptr;
}

template <class Entry, class Table>
void FillCache(const std::vector<Entry>& entries, Table& table, bool remove) {
  for (const Entry& entry : entries)
    for (const std::string& id : entry._ids) {
      // Erasing goes by key alone, and a key that is not there is passed over. A clash on adding
      // throws with the ids before it already in the table, which is why
      // CustomizeIdManager::AddBank looks for clashes beforehand.
      if (remove) {
        table.erase(id);
      } else if (!table.emplace(id, entry._override).second) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + id);
      }
    }
}

// Reads one kind's entries; readValue reads "_override" into the entry. An id given twice in
// the kind is an authoring error at its second place.
template <class Entry, class ReadValue>
std::vector<Entry> ReadEntries(const Engine::AssetReader& reader, std::string_view key, ReadValue readValue) {
  std::vector<Entry> entries;
  std::map<std::string, std::string, std::less<>> seen;  // id -> where it was first given
  for (const Engine::AssetReader& e : reader.Elements(key)) {
    Entry entry;
    e.Get("Description", entry.Description);
    readValue(e, entry);
    for (const Engine::AssetReader& idReader : e.Elements("_ids")) {
      std::string id = idReader.As<std::string>();
      // On a clash emplace returns the earlier element, whose value is the path for the message.
      // Ids are compared exactly here, so "A.icon" and "a.icon" both pass; a lookup in the bank
      // then gives whichever entry comes first.
      auto [it, added] = seen.emplace(id, idReader.Path());
      if (!added) idReader.Fail("duplicate id '" + id + "' (first given at " + it->second + ")");
      entry._ids.push_back(std::move(id));
    }
    e.RejectUnread();
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

// Each list is replaced only once its kind has been read in full. If an exception leaves while
// sprites are read, the string and colour lists are already the new ones and the other three are
// still the old.
void CustomizeIdBank::Read(const Engine::AssetReader& r) {
  _stringOverrides = ReadEntries<StringOverride>(r, "_stringOverrides", [](const Engine::AssetReader& e, StringOverride& entry) {
    if (e.Has("_override")) entry._override = e.Required<std::string>("_override");
  });
  _colorOverrides = ReadEntries<ColorOverride>(r, "_colorOverrides", [](const Engine::AssetReader& e, ColorOverride& entry) {
    e.Require("_override", entry._override);
  });
  _spriteOverrides = ReadEntries<SpriteOverride>(r, "_spriteOverrides", [](const Engine::AssetReader& e, SpriteOverride& entry) {
    std::string name;
    e.GetName("_override", name, "sprite");
    // An empty name yields a null sprite, so the entry keeps its ids but carries no picture.
    entry._override = ThemeAssets::LoadSprite(name);
  });
  _textureOverrides = ReadEntries<TextureOverride>(r, "_textureOverrides", [](const Engine::AssetReader& e, TextureOverride& entry) {
    std::string name;
    e.GetName("_override", name, "texture");
    entry._override = ThemeAssets::LoadTexture(name);
  });
  _templateOverrides = ReadEntries<TemplateOverride>(r, "_templateOverrides", [](const Engine::AssetReader& e, TemplateOverride& entry) {
    e.GetName("_override", entry._override, "template");
  });
  r.RejectUnread();
}

std::optional<std::string> CustomizeIdBank::GetStringOverride(std::string_view overrideId) const {
  const StringOverride* entry = FirstWithId(_stringOverrides, overrideId);
  return entry ? entry->_override : std::nullopt;
}

std::shared_ptr<Engine::Sprite> CustomizeIdBank::GetSpriteOverride(std::string_view overrideId) const {
  const SpriteOverride* entry = FirstWithId(_spriteOverrides, overrideId);
  return entry ? entry->_override : nullptr;
}

std::shared_ptr<Engine::Texture> CustomizeIdBank::GetTextureOverride(std::string_view overrideId) const {
  const TextureOverride* entry = FirstWithId(_textureOverrides, overrideId);
  return entry ? entry->_override : nullptr;
}

std::optional<std::string> CustomizeIdBank::GetTemplateOverride(std::string_view overrideId) const {
  const TemplateOverride* entry = FirstWithId(_templateOverrides, overrideId);
  if (!entry) return std::nullopt;
  // An entry whose name is empty still gives a set optional holding an empty string, unlike a
  // miss.
  return entry->_override;
}

bool CustomizeIdBank::GetColorOverride(std::string_view overrideId, Engine::Color& color) const {
  const ColorOverride* entry = FirstWithId(_colorOverrides, overrideId);
  // The colour is written on a miss too, so only the return value tells a white override from
  // none.
  color = entry ? entry->_override : Engine::Color::White();
  return entry != nullptr;
}

void CustomizeIdBank::FillCacheString(StringTable& table, bool remove) const { FillCache(_stringOverrides, table, remove); }
void CustomizeIdBank::FillCacheColor(ColorTable& table, bool remove) const { FillCache(_colorOverrides, table, remove); }
void CustomizeIdBank::FillCacheSprite(SpriteTable& table, bool remove) const { FillCache(_spriteOverrides, table, remove); }
void CustomizeIdBank::FillCacheTexture(TextureTable& table, bool remove) const {
  FillCache(_textureOverrides, table, remove);
}
void CustomizeIdBank::FillCacheTemplate(TemplateTable& table, bool remove) const {
  FillCache(_templateOverrides, table, remove);
}

}  // namespace Velmo::UI
