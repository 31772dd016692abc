/*
 * Builds a DrawingsOverride from JSON text in one pass, from the document to its entries to their
 * drawings. Arrays keep their order. The result stays local until everything has been read, so a
 * throw never hands the caller a half-filled override.
 */
#include "data/rows/drawings_override.h"

#include "engine/io/json.h"

namespace Velmo::Sparvo {
namespace {

using Engine::Json::Value;

// A missing member and an explicit null both give nullptr, which the loops in FromJson treat as an
// empty list. The pointer is borrowed from the parsed document, so `root` has to stay alive while
// it is used.
const Value* Array(const Value& object, std::string_view key) {
  const Value* member = Engine::Json::Find(object, key);
  if (member == nullptr || member->is_null()) return nullptr;
  if (!member->is_array()) throw Engine::JsonError("Expected an array for '" + std::string(key) + "'.");
  return member;
}

}  // namespace

DrawingsOverride DrawingsOverride::FromJson(std::string_view text) {
  const Value root = Engine::Json::Parse(text);
  if (!root.is_object()) throw Engine::JsonError("Expected an object for DrawingsOverride.");
  DrawingsOverride result;
  result.overrideStatus = Engine::Json::Optional<bool>(root, "overrideStatus").value_or(false);
  if (const Value* entries = Array(root, "entries")) {
    for (const Value& item : *entries) {
      if (!item.is_object()) throw Engine::JsonError("Expected an object for a DrawingsOverrideEntry.");
      DrawingsOverrideEntry entry;
      entry.dayOffset = Engine::Json::Optional<int32_t>(item, "dayOffset").value_or(0);
      if (const Value* drawings = Array(item, "drawings")) {
        for (const Value& d : *drawings) {
          if (!d.is_object()) throw Engine::JsonError("Expected an object for a DrawingsOverrideData.");
          entry.drawings.push_back({Engine::Json::Optional<std::string>(d, "id").value_or(""),
                                    Engine::Json::Optional<std::string>(d, "status").value_or("")});
        }
      }
      result.entries.push_back(std::move(entry));
    }
  }
  return result;
}

}  // namespace Velmo::Sparvo
