/*
 * Parses two JSON resources, the list of languages and the system fonts of one language. Read
 * works on text its caller has already loaded, while GetSystemFonts loads its resource itself on
 * each call and looks up the language's own key in it. Both rethrow a JsonError as
 * std::runtime_error with the resource's name in front.
 */
#include "foundation/localisation/language.h"

#include <stdexcept>

#include "engine/io/json.h"
#include "engine/io/resources.h"

namespace Velmo::Loc {
namespace {

std::optional<std::vector<std::string>> FontList(const Engine::Json::Value& fonts, std::string_view platform) {
  const Engine::Json::Value* list = Engine::Json::Find(fonts, platform);
  // A list that is absent or null gives nullopt, which a caller can tell apart from a list that is
  // present but empty.
  if (list == nullptr || list->is_null()) return std::nullopt;
  if (!list->is_array()) throw Engine::JsonError("'" + std::string(platform) + "' must be an array of font names.");
  std::vector<std::string> names;
  for (const auto& name : *list) names.push_back(name.is_null() ? std::string() : Engine::Json::ToString(name));
  return names;
}

}  // namespace

SupportedLanguages SupportedLanguages::Read(std::string_view text) {
  try {
    const Engine::Json::Value root = Engine::Json::Parse(text);
    if (!root.is_object()) throw Engine::JsonError("Expected an object.");
    SupportedLanguages supported;
    const Engine::Json::Value& languages = Engine::Json::Required(root, "languages");
    if (!languages.is_array()) throw Engine::JsonError("'languages' must be an array.");
    for (const auto& item : languages) {
      Language language;
      // The key is the one member an entry must have; the others fall back to empty text or false.
      language.key = Engine::Json::Required<std::string>(item, "key");
      language.assetBundle = Engine::Json::Optional<std::string>(item, "assetBundle").value_or("");
      language.label = Engine::Json::Optional<std::string>(item, "label").value_or("");
      language.isDefault = Engine::Json::Optional<bool>(item, "isDefault").value_or(false);
      supported.languages.push_back(std::move(language));
    }
    return supported;
  } catch (const Engine::JsonError& e) {
    throw std::runtime_error(std::string("SupportedLanguages: ") + e.what());
  }
}

SystemFonts Language::GetSystemFonts() const {
  const std::optional<std::string> text = Engine::Resources::LoadText("SystemFonts");
  // A missing resource, like a missing entry below, means no system fonts and is not an error.
  if (!text) return {};
  try {
    const Engine::Json::Value root = Engine::Json::Parse(*text);
    const Engine::Json::Value* entry = Engine::Json::Find(root, key);
    if (entry == nullptr || !entry->is_object()) return {};
    return SystemFonts{FontList(*entry, "ios"), FontList(*entry, "android")};
  } catch (const Engine::JsonError& e) {
    throw std::runtime_error("SystemFonts: " + key + ": " + e.what());
  }
}

}  // namespace Velmo::Loc
