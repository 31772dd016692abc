/*
 * Keeps the level index, category id and collection id in a service of the running application,
 * which the static accessors look up at each call.
 */
#include "services/analytics/analytics_context.h"

#include <algorithm>

#include "engine/core/application.h"

namespace Velmo::Analytics {
namespace {

struct ContextState final : Engine::Service {
  int levelIndex = 0;
  std::string categoryId;
  std::string collectionId;
};

ContextState& State() { return Engine::Application::Current().GetService<ContextState>(); }

}  // namespace

int AnalyticsContext::LevelIndex() { return State().levelIndex; }
// An index of -1 is stored as 0.
void AnalyticsContext::SetLevelIndex(int index) { State().levelIndex = std::max(0, index); }
// Returns a reference into the service, so a later SetCategoryId changes what the caller sees;
// copy it to keep the old value.
const std::string& AnalyticsContext::CategoryId() { return State().categoryId; }
void AnalyticsContext::SetCategoryId(std::string id) { State().categoryId = std::move(id); }
const std::string& AnalyticsContext::CollectionId() { return State().collectionId; }
void AnalyticsContext::SetCollectionId(std::string id) { State().collectionId = std::move(id); }

}  // namespace Velmo::Analytics
