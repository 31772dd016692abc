/*
 * Builds the set of collection category ids from a packaged JSON text. Ids() loads it at the first
 * request and keeps it in ContentRowsState, and a resource that is missing or cannot be parsed
 * becomes a logged error and an empty set.
 */
#include "data/rows/collection_categories.h"

#include <exception>

#include "data/rows/content_state.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"

namespace Velmo::Sparvo {
namespace {

std::unordered_set<std::string> Load() {
  std::optional<std::string> text;
  try {
    text = Engine::Resources::LoadText("ChinaBannerConfig");
  } catch (const std::exception&) {
    // A throwing load and one that returns no value end in the same error below.
    text.reset();
  }
  if (!text) {
    Engine::Debug::LogError("[SparvoCategory] Unable to load China banner config resource 'ChinaBannerConfig'.");
    return {};
  }
  std::unordered_set<std::string> ids;
  try {
    const Engine::Json::Value config = Engine::Json::Parse(*text);
    const Engine::Json::Value* banners = config.is_object() ? Engine::Json::Find(config, "banners") : nullptr;
    if (banners == nullptr || !banners->is_array()) return {};
    for (const Engine::Json::Value& entry : *banners) {
      if (!entry.is_object()) continue;
      const std::string id = Engine::Json::Optional<std::string>(entry, "id").value_or("");
      if (id.empty()) continue;
      if (!ids.insert(id).second)
        Engine::Debug::LogWarning("[SparvoCategory] Duplicate China banner id '" + id +
                                  "' found in config. Overwriting previous value.");
    }
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("[SparvoCategory] Failed to parse China banner config: ") + e.what());
    // Ids gathered before the failure are dropped, so a half-read list is not used.
    return {};
  }
  return ids;
}

}  // namespace

const std::unordered_set<std::string>& CollectionCategories::Ids() {
  auto& state = ContentRowsState::Current();
  // The empty set of a failed load is stored too, so the resource is not tried again in this run.
  if (!state.collectionIds) state.collectionIds = Load();
  return *state.collectionIds;
}

}  // namespace Velmo::Sparvo
